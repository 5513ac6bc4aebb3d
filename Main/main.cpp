// VESK2: starts the user interface with the resource library VESK2 and runs
// the message loop until the main window has been closed.

#include "IApplication.h"
#include "IFrameWindow.h"

int main(int argc, char* argv[])
{
    IApplication& application = IApplication::current();
    application.setArgs(argc, argv).setUserResourceLibrary("VESK2");

    auto* mainWindow = new IFrameWindow(1);
    mainWindow->setAutoDeleteObject();
    mainWindow->setText("Vesk/2");
    mainWindow->setIcon(IResourceId(101));
    mainWindow->show();
    mainWindow->setFocus();
    application.run();
    return 0;
}
