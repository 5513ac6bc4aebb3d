/*
 * Builds the help window for a frame, either bare or with a title, library and help table.
 * Building it in a helper lets the unique pointer member be set in the initializer list.
 */
#include "HelpWindow.h"

#include "ProductInfo.h"

#include "IApplication.h"
#include "IFrameWindow.h"

namespace {

constexpr unsigned long helpTitleText = 5018;
constexpr unsigned long helpTable = 156;
constexpr const char* helpLibrary = "Vesk2.Hlp";

std::unique_ptr<IHelpWindow> makeHelpWindow(IFrameWindow* frame, int withSettings)
{
    if (!withSettings)
        return std::make_unique<IHelpWindow>(frame);
    IHelpWindow::Settings settings;
    // The title is string 5018 followed by the program's name, " v" and its version.
    settings.setTitle(IApplication::current().userResourceLibrary().loadString(helpTitleText) + prgInfo.Name() +
                      " v" + prgInfo.Version())
        .setLibraries(helpLibrary)
        .setHelpTable(IResourceId(helpTable));
    return std::make_unique<IHelpWindow>(settings, frame);
}

}  // namespace

CHelpWindow::CHelpWindow(IFrameWindow* frame, int withSettings) : m_helpWindow(makeHelpWindow(frame, withSettings))
{
}

CHelpWindow::~CHelpWindow() = default;
