/*
 * Keeps the one IApplication, which makes the Qt application in setArgs and runs the message loop
 * as a QEventLoop; runningLoop points at that loop so lastFrameDestroyed can end it.
 */
#include "IApplication.h"

#include "ApplicationLoop.h"
#include "GuiApplication.h"
#include "PostedMessages.h"

#include <QApplication>
#include <QGuiApplication>
#include <QEventLoop>

namespace {

QEventLoop* runningLoop = nullptr;

// The offscreen and minimal platforms, matched by prefix, draw into memory and show nothing.
bool DrawsIntoMemory(const QString& platform)
{
    return platform.startsWith(QLatin1String("offscreen")) || platform.startsWith(QLatin1String("minimal"));
}

}  // namespace

bool IApplication::hasScreen()
{
    if (qGuiApp)
        return !DrawsIntoMemory(QGuiApplication::platformName());
    // With no Qt application yet, the environment tells which platform Qt would take.
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return !DrawsIntoMemory(platform);
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

IApplication& IApplication::current()
{
    static IApplication application;
    return application;
}

IApplication::~IApplication() = default;

IApplication& IApplication::setArgs(int argc, char** argv)
{
    m_argc = argc;
    m_argv = argv;
    // An existing Qt application is kept. The member m_argc is passed by reference, so it outlives
    // the application made from it.
    if (!QCoreApplication::instance())
        m_application = std::make_unique<GuiApplication>(m_argc, m_argv);
    PostedMessages::start();
    return *this;
}

IApplication& IApplication::setUserResourceLibrary(const char* name)
{
    m_userLibrary = IResourceLibrary(name);
    IStringTable::setUserLibrary(name);
    return *this;
}

void IApplication::run()
{
    ApplicationLoop::run();
}

void IApplication::end()
{
    m_application.reset();
}

namespace ApplicationLoop {

void run()
{
    PostedMessages::start();
    QEventLoop loop;
    // lastFrameDestroyed exits only while this is set; outside a loop it ends nothing.
    runningLoop = &loop;
    loop.exec();
    runningLoop = nullptr;
    // Windows destroyed in the loop are deleted when it has returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void lastFrameDestroyed()
{
    if (runningLoop)
        runningLoop->exit();
}

}  // namespace ApplicationLoop
