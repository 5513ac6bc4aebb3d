#pragma once
// CGlobalSearchDlg: the modeless window of the global search. It looks for
// one term in the file lists of the aliases its owner, the main window, hands
// it (narrowed by the user in the alias selection), plain and archived lists
// alike, on a worker thread, and lists every hit grouped by alias and file.
// From a hit the user opens the alias's browser at that line (through the
// owner) or requests the file the line names; the results can be saved as a
// protocol file.
//
// The owner creates it on the heap with automatic deletion and shows it. It
// talks to the owner only through three messages: it sends queryAliasesId to
// have its alias map filled, posts openBrowserId with a COpenBrowserInfo for
// a hit to open, and posts searchClosedId when its window is destroyed.

#include "Alias.h"
#include "ICheckBox.h"
#include "ICommandHandler.h"
#include "IEntryField.h"
#include "IFrameWindow.h"
#include "IHandler.h"
#include "IKeyboardHandler.h"
#include "IListBox.h"
#include "IListBoxDrawItemHandler.h"
#include "IMouseHandler.h"
#include "IPushButton.h"
#include "IRadioButton.h"
#include "ISelectHandler.h"
#include "ISortedMap.h"
#include "IStaticText.h"
#include "SearchHit.h"
#include "SearchInfo.h"

#include <exception>
#include <memory>
#include <vector>

class CGlobalSearchThread;

class CGlobalSearchDlg : public IFrameWindow {
public:
    using AliasMap = ISortedMap<CAlias, CAlias>;

    static constexpr unsigned long dialogId = 47;
    static constexpr unsigned long helpPanelId = 10047;

    // Controls.
    static constexpr unsigned long termFieldId = 363;
    static constexpr unsigned long exactCaseBoxId = 113;
    static constexpr unsigned long fileNamesBoxId = 373;
    static constexpr unsigned long regularExpressionButtonId = 101;
    static constexpr unsigned long plainButtonId = 285;
    static constexpr unsigned long approximateButtonId = 284;
    static constexpr unsigned long aliasTextId = 120;
    static constexpr unsigned long pathTextId = 124;
    static constexpr unsigned long stateTextId = 369;
    static constexpr unsigned long resultListId = 366;
    // Push buttons, each issuing its id as a command.
    static constexpr unsigned long startButtonId = 1;
    static constexpr unsigned long stopButtonId = 367;
    static constexpr unsigned long protocolButtonId = 365;
    static constexpr unsigned long selectListsButtonId = 364;

    // The worker's messages. searchDoneId (parameters 0, 0) is its last one;
    // notifyId carries a sub-code as parameter 1 and a payload the dialog
    // owns from then on.
    static constexpr unsigned long searchDoneId = 0x1006;
    static constexpr unsigned long notifyId = 0x1008;
    enum Notification {
        ntfListFile = 0,    // IString: the path of a plain list
        ntfArchive = 1,     // IString: the path of an archived list
        ntfAlias = 2,       // IString: the alias's system name
        ntfExtracting = 3,  // none
        ntfSearching = 4,   // none
        ntfHit = 5,         // CSearchHit
    };

    // The owner's messages (the main window's numbers).
    static constexpr unsigned long searchClosedId = 0x100C;
    static constexpr unsigned long openBrowserId = 0x100D;
    static constexpr unsigned long queryAliasesId = 0x100E;

    // Built from its template with the desktop as parent, centred, showing
    // the options, its alias map filled by the owner. The options stay the
    // owner's and must outlive the dialog; only term 1, the flags and the
    // error count are used.
    CGlobalSearchDlg(IWindow* owner, CSearchInfo* info);
    // Stops the worker and waits for it before anything it was given goes.
    ~CGlobalSearchDlg() override;

    // The options into the controls, and back.
    void WriteData();
    void ReadData();

    // Commands.
    void OnStart();
    void OnStop();
    void OnClose();
    void OnSelectLists();
    void OnProtocol();
    // Enter or a double click in the results: opens the browser at the line.
    void OnListDblClick();
    // The right or middle button released over the results: requests the
    // file the selected line names.
    void OnRequest();
    void OnDestroy();

    // The worker's messages.
    // Back to rest, or closed when a close waited for the end. A run that
    // failed is rethrown then, to be shown as the exceptions of event
    // handling are.
    void OnThreadDone();
    void OnThreadNotify(int code, IEvent& event);

    // True from a start until the worker's end has arrived.
    bool IsSearching() const { return m_searching; }
    const AliasMap& Aliases() const { return m_aliases; }

private:
    class CEventHandler : public IHandler {
    public:
        explicit CEventHandler(CGlobalSearchDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool dispatchHandlerEvent(IEvent& event) override;

    private:
        CGlobalSearchDlg* m_dialog;
    };

    class CCommandHandler : public ICommandHandler {
    public:
        explicit CCommandHandler(CGlobalSearchDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool command(ICommandEvent& event) override;
        bool systemCommand(ICommandEvent& event) override;

    private:
        CGlobalSearchDlg* m_dialog;
    };

    class CDrawHandler : public IListBoxDrawItemHandler {
    public:
        explicit CDrawHandler(CGlobalSearchDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool setItemSize(IListBoxSizeItemEvent& event) override;
        bool drawItem(IListBoxDrawItemEvent& event) override;

    private:
        CGlobalSearchDlg* m_dialog;
    };

    class CSelectHandler : public ISelectHandler {
    public:
        explicit CSelectHandler(CGlobalSearchDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool enter(IControlEvent& event) override;

    private:
        CGlobalSearchDlg* m_dialog;
    };

    // Enter in the results opens the line and goes no further: the dialog
    // would take it for its default button, start.
    class CKeyHandler : public IKeyboardHandler {
    public:
        explicit CKeyHandler(CGlobalSearchDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool virtualKeyPress(IKeyboardEvent& event) override;

    private:
        CGlobalSearchDlg* m_dialog;
    };

    class CMouseHandler : public IMouseHandler {
    public:
        explicit CMouseHandler(CGlobalSearchDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool mouseClicked(IMouseClickEvent& event) override;

    private:
        CGlobalSearchDlg* m_dialog;
    };

    // Posted to itself after hits were added: scrolls to the end of the
    // results, unless the end of the search did so already.
    static constexpr unsigned long showEndId = 0x1009;

    void AddHit(std::unique_ptr<CSearchHit> hit);
    void ShowEnd();
    // Adds a line to the results, with the record it stands for (none for
    // the empty line between groups).
    void AddLine(std::unique_ptr<CSearchHit> record);
    // Empties the results and frees their records.
    void ClearResults();
    // The record of a line of the results; null for an empty line.
    const CSearchHit* Record(unsigned long line) const;
    const CSearchHit* SelectedRecord() const;
    // Waits for the worker of the last start to end and forgets it; what
    // ended its run when that failed.
    std::exception_ptr EndWorker();
    void ShowState(unsigned long stringId);

    IWindow* m_owner;
    IWindowHandle m_ownerHandle;
    bool m_closePending = false;
    bool m_searching = false;
    bool m_showEndPending = false;
    IEntryField m_term;
    ICheckBox m_exactCase;
    ICheckBox m_fileNames;
    IRadioButton m_regularExpression;
    IRadioButton m_plain;
    IRadioButton m_approximate;
    IStaticText m_aliasText;
    IStaticText m_pathText;
    IStaticText m_stateText;
    IPushButton m_startButton;
    IPushButton m_stopButton;
    IPushButton m_protocolButton;
    IPushButton m_selectListsButton;
    IListBox m_results;
    CEventHandler m_eventHandler;
    CCommandHandler m_commandHandler;
    CDrawHandler m_drawHandler;
    CSelectHandler m_selectHandler;
    CKeyHandler m_keyHandler;
    CMouseHandler m_mouseHandler;
    CSearchInfo* m_info;
    AliasMap m_aliases{100};
    // One worker per start, given copies of the options and the aliases.
    std::unique_ptr<CGlobalSearchThread> m_worker;
    // The records of the results; the item handle of each line points at
    // its record (0 for an empty line).
    std::vector<std::unique_ptr<CSearchHit>> m_records;
    // The first record of the group added last.
    const CSearchHit* m_groupHead = nullptr;
};
