#pragma once
// CSetupDlg: the modal settings dialog: a frame whose client is the settings
// notebook. Built hidden with every page filled from config; the caller shows
// it modally and then destroys it. Closing the frame keeps its rectangle in
// config; destroying the dialog has every page store its controls into config
// and then writes the settings file, telling the user when that fails (the
// settings stay in config for the running program). Whichever way it ends,
// the pages store: the cancel command on a page only refills that page.
// A help request anywhere in the dialog, the page list included, shows the
// help panel of the page on top.

#include "ChildFrameHelpHandler.h"
#include "IFrameWindow.h"
#include "IHandler.h"
#include "IObserver.h"
#include "ITitle.h"

class CSetupNotebook;
class IHelpWindow;

class CSetupDlg : public IFrameWindow {
public:
    // owner: the window the dialog belongs to; help: the program's help
    // window, which then serves the dialog (may be null).
    CSetupDlg(IWindow* owner, IHelpWindow* help);
    ~CSetupDlg() override;

    // Keeps the frame's rectangle as the one the next dialog opens at.
    void OnClose();

private:
    class CFrameObserver : public IObserver {
    public:
        explicit CFrameObserver(CSetupDlg* dialog) : m_dialog(dialog) {}

    protected:
        IObserver& dispatchNotificationEvent(const INotificationEvent& event) override;

    private:
        CSetupDlg* m_dialog;
    };

    // Hands a help request of the frame's own, which comes from a control
    // outside the pages (the page list), to the page on top.
    class CPageHelp : public IHandler {
    public:
        explicit CPageHelp(CSetupDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool dispatchHandlerEvent(IEvent& event) override;

    private:
        CSetupDlg* m_dialog;
    };

    CSetupNotebook* m_notebook;
    ITitle m_title;
    IHelpWindow* m_help;
    CChildFrameHelpHandler m_helpHandler;
    CPageHelp m_pageHelp;
    CFrameObserver m_observer;
    IWindowHandle m_owner;
};
