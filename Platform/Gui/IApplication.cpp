#include "IApplication.h"

#include "ApplicationLoop.h"
#include "GuiApplication.h"
#include "PostedMessages.h"

#include <QApplication>
#include <QEventLoop>

namespace {

QEventLoop* runningLoop = nullptr;

}  // namespace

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
