#pragma once
// CTitleListDlg: lists the areas of a file list by title and lets the user
// pick the one to go to, or scan the list for them again. The entry
// preselected is the area the cursor line lies in: the one whose header line
// is the nearest at or above the cursor (the first entry when the cursor is
// above every area). showModally returns 1 when the user chose an area, whose
// header line Line() then gives, and 2 after Cancel (Line() -1).
//
// The list shows the set's titles in the set's order, so an entry's index is
// its element's position less one.

#include "AreaTitle.h"

#include "AreaHeader.h"

#include "ICommandHandler.h"
#include "IFrameWindow.h"
#include "IListBox.h"
#include "ISelectHandler.h"
#include "ISortedMap.h"

class CNavigator;

class CTitleListDlg : public IFrameWindow {
public:
    static constexpr unsigned long dialogId = 36;
    static constexpr unsigned long listId = 119;
    static constexpr unsigned long rescanId = 291;
    static constexpr unsigned long helpPanelId = 10036;

    // The set, the list's navigator, the alias's area header and the cursor's
    // line; owner is the browser.
    CTitleListDlg(ISortedMap<CAreaTitle, IString>* titles, CNavigator* navigator, const CAreaHeader& header,
                  long cursorLine, IWindow* owner);
    ~CTitleListDlg() override;

    long Line() const { return m_line; }

private:
    class CommandHandler : public ICommandHandler {
    public:
        explicit CommandHandler(CTitleListDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool command(ICommandEvent& event) override;

    private:
        CTitleListDlg* m_dialog;
    };
    // Enter and double click on the list, the help key, and the close request
    // of the window's system menu, which is ignored: only OK and Cancel end
    // the dialog.
    class WindowHandler : public ISelectHandler {
    public:
        explicit WindowHandler(CTitleListDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool dispatchHandlerEvent(IEvent& event) override;
        bool enter(IControlEvent& event) override;

    private:
        CTitleListDlg* m_dialog;
    };

    // The set into the list, with the cursor's area selected.
    void fill();
    void OnOK();
    // Scans the list for its area titles again, into the set, and refills the list.
    void OnRescan();
    void end(unsigned long result);

    CommandHandler m_commandHandler;
    WindowHandler m_windowHandler;
    ISortedMap<CAreaTitle, IString>* m_titles;
    CNavigator* m_navigator;
    CAreaHeader m_header;
    long m_cursorLine;
    long m_line = -1;
    IListBox m_list;
};
