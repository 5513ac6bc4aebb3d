// VESK2: starts as the only instance of the user, fills the product
// information, reads the settings (reporting a settings file it could not
// read) and runs the main window until it closes.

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
    } catch (IException&) {
        // Another instance runs: end without a word.
        return 1;
    }

    IString directory = ProgramDirectory();
    FillProductInfo(directory);
    roster.SetPath(directory);
    IToolBarButton::setStandardBitmapSize(ISize(25, 24));
    config.Read();

    IApplication& application = IApplication::current();
    application.setArgs(argc, argv).setUserResourceLibrary("VESK2");

    int result = 0;
    try {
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
