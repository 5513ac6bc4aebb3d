#pragma once
// CSetupPage: one page of the settings notebook: a dialog built from its
// template inside the notebook, editing one group of the settings in config.
// Its controls show config's values from the start (every page's constructor
// ends with WriteData), the cancel command (2, its undo button or the Esc key)
// shows them again and drops the page's edits, and when the page window is
// destroyed with the notebook the page stores its controls into config
// (ReadData). A help request on the page shows its help panel, 10000 plus the
// template's number.

#include "ICommandHandler.h"
#include "IFrameWindow.h"
#include "IHandler.h"

class INotebook;

class CSetupPage : public IFrameWindow {
public:
    ~CSetupPage() override;

    // Settings into the controls.
    virtual void WriteData() = 0;
    // Controls into the settings.
    virtual void ReadData() = 0;

protected:
    // undoHandled: whether the cancel command ends with the page's refill or
    // goes on to the page's default processing too. associateHelp: whether
    // the notebook's help window serves the page directly.
    CSetupPage(unsigned long dialogId, INotebook* notebook, bool undoHandled, bool associateHelp);

    // A command of the page's own; answers whether the page handled it.
    virtual bool OnCommand(unsigned long commandId);
    // The page window is being destroyed: stores the controls.
    virtual void OnDestroy();

    INotebook* notebook() const { return m_notebook; }
    // A resource string of the program.
    static IString Text(unsigned long id);

private:
    class CEventHandler : public IHandler {
    public:
        explicit CEventHandler(CSetupPage* page) : m_page(page) {}

    protected:
        bool dispatchHandlerEvent(IEvent& event) override;

    private:
        CSetupPage* m_page;
    };

    class CCommandHandler : public ICommandHandler {
    public:
        explicit CCommandHandler(CSetupPage* page) : m_page(page) {}

    protected:
        bool command(ICommandEvent& event) override;

    private:
        CSetupPage* m_page;
    };

    INotebook* m_notebook;
    unsigned long m_helpPanel;
    bool m_undoHandled;
    CEventHandler m_events;
    CCommandHandler m_commands;
};
