#pragma once
// IHelpWindow: the online help of a program: a window that shows help panels,
// HTML pages by number from a help library. It serves the windows it is
// associated with and every window below them (owned windows and controls).
// A help request in a served frame (the help key, WM_HELP) that no handler
// takes shows the panel that the help table names for the help window's
// active window, or for the frame that asked while no window is active. What
// it cannot show it reports to that window (IHelpHandler).
//
// The help stands above the window that asked for it, the one with the
// keyboard when a panel is shown, also when that one is modal (the help is
// transient for it), and takes the keyboard. Escape closes it, and closed
// while it has the keyboard, by any means, it gives the keyboard back to the
// control of that window that had it.

#include "IResourceId.h"
#include "IResourceLibrary.h"
#include "IString.h"
#include "IWindowHandle.h"

#include <memory>
#include <optional>
#include <vector>

class FocusReturn;
class IWindow;
class QTextBrowser;
class QWidget;

class IHelpWindow {
public:
    class Settings {
    public:
        Settings& setTitle(const char* title) { m_title = title; return *this; }
        // The help library by its file name, as IResourceLibrary loads it.
        Settings& setLibraries(const char* names) { m_libraries = names; return *this; }
        // The help table of a resource library, which names the panel of each window.
        Settings& setHelpTable(const IResourceId& table) { m_table = table; return *this; }

    private:
        friend class IHelpWindow;
        IString m_title;
        IString m_libraries;
        std::optional<IResourceId> m_table;
    };

    // A help window of its own title, library and table, associated with window.
    IHelpWindow(const Settings& settings, IWindow* associatedWindow);
    // A help window without title, library or table, associated with window.
    explicit IHelpWindow(IWindow* associatedWindow);
    ~IHelpWindow();
    IHelpWindow(const IHelpWindow&) = delete;
    IHelpWindow& operator=(const IHelpWindow&) = delete;

    // The help window that serves a window: the one associated with it or with
    // the nearest window above it (its owner, else its parent); null for none.
    static IHelpWindow* helpWindow(const IWindow* window);
    // Serves window from now on, instead of any other help window.
    IHelpWindow& associateWindow(IWindow* window);

    // The window whose panel answers help requests, and the one beside which
    // the help is shown; null for none.
    IHelpWindow& setActiveWindow(IWindow* active, IWindow* relative = nullptr);
    IWindow* activeWindow() const;
    IWindow* relativeWindow() const;

    const IString& title() const { return m_settings.m_title; }
    const IString& libraries() const { return m_settings.m_libraries; }
    // 0 without a help table.
    unsigned long helpTableId() const { return m_settings.m_table ? m_settings.m_table->id() : 0; }

    // Shows a panel of the help library; false (and HM_ERROR to the active or
    // the associated window) when the library holds none.
    bool show(const IResourceId& panel);
    // The panel on view; 0 while the help is not shown.
    unsigned long shownPanel() const;
    IHelpWindow& hide();

    // The layer's answer to a help request of a frame that no handler took.
    static void answerHelpRequest(const IWindowHandle& frame);

private:
    static IHelpWindow* servingWindow(const IWindowHandle& window);
    bool serves(const IWindowHandle& window) const;
    // The window to which errors go: the active one, else the first associated.
    IWindowHandle reportWindow() const;
    // The window that asks for a panel: the one with the keyboard, else the
    // one errors go to; null while the help has the keyboard itself.
    QWidget* askingWindow() const;
    // Makes the help transient for window, which it then gives the keyboard back to.
    void standAbove(QWidget* window);
    void closed();

    Settings m_settings;
    std::unique_ptr<IResourceLibrary> m_library;
    std::vector<IWindowHandle> m_associated;
    IWindowHandle m_active;
    IWindowHandle m_relative;
    QTextBrowser* m_browser = nullptr;
    std::unique_ptr<FocusReturn> m_focusReturn;
    unsigned long m_shownPanel = 0;
};
