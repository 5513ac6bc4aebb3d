// VESK2: starts as the only instance of the user (reporting a lock it could
// not keep in its usual place), fills the product information, reads the
// settings (reporting a settings file it could not read) and runs the main
// window until it closes.

#include "LockPlaceReport.h"
#include "MainWindow.h"
#include "SettingsReport.h"
#include "StartUp.h"

#include "Config.h"
#include "ProductInfo.h"
#include "Roster.h"

#include "IApplication.h"
#include "IToolBarButton.h"
#include "TerminationSignals.h"

#include "IException.h"
#include "ISharedResource.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    // A file-size limit makes a write fail, like a full disk, so that a
    // request takes back what it wrote instead of dying half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    TerminationSignals terminationSignals;

    auto instance = std::make_unique<ISharedResource>(singleInstanceName);
    try {
        instance->lock(singleInstanceWait);
    } catch (IException& exception) {
        // Another instance holds it (the time-out): end without a word. Any
        // other failure is told.
        if (exception.errorId() != ETIMEDOUT)
            ReportNoLock(*instance, exception.errorId(), argc, argv);
        return 1;
    }

    IString directory = ProgramDirectory();
    FillProductInfo(directory);
    roster.SetPath(directory);
    IToolBarButton::setStandardBitmapSize(ISize(25, 24));
    config.Read();

    IApplication& application = IApplication::current();
    application.setArgs(argc, argv).setUserResourceLibrary(resourceLibraryName);

    int result = 0;
    try {
        ReportSubstituteLock(*instance);
        ReportUnreadableSettings(config);
        auto* mainWindow = new CMainWindow;
        mainWindow->setAutoDeleteObject();
        mainWindow->setFocus();
        mainWindow->show();
        terminationSignals.closeOnSignal(mainWindow->handle());
        application.run();
    } catch (IException& exception) {
        // Without its resources the main window cannot be built.
        std::fprintf(stderr, "%s %lu: %s\n", exception.name(), exception.errorId(), exception.what());
        result = 1;
    }
    terminationSignals.stopClosing();
    application.end();

    instance->unlock();
    instance.reset();
    return result;
}
