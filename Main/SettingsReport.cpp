/*
 * Tells the user, on the desktop, that the settings file could not be read, adding a resource text
 * after a blank line.
 */
#include "SettingsReport.h"

#include "Config.h"
#include "FileErrorText.h"

#include "IApplication.h"
#include "IMessageBox.h"
#include "IWindow.h"

namespace {

constexpr unsigned long settingsTitle = 5025;
constexpr unsigned long goingOnText = 5113;

}  // namespace

void ReportUnreadableSettings(const CConfig& settings)
{
    // A read error of zero leaves nothing to report.
    if (settings.ReadError() == 0)
        return;
    // The error text comes from the file path and the error, the closing note from the resource
    // library.
    const IString text = UnreadableFileText(CConfig::FilePath(), settings.ReadError()) + "\n\n" +
                         IApplication::current().userResourceLibrary().loadString(goingOnText);
    IMessageBox(IWindow::desktopWindow())
        .setTitle(IResourceId(settingsTitle))
        .show(text, IMessageBox::okButton | IMessageBox::warningIcon);
}
