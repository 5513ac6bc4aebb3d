#pragma once
// CBookmarkDlg: lists the browser's bookmarks by name and lets the user add,
// rename, delete and go to them. It works on a copy of the browser's set:
// OK and go-to write the copy back, Cancel drops it. showModally returns 1
// after OK or go-to and 2 after Cancel; Result() is then the position (from
// 1, in line order) of the bookmark to go to, or 0.
//
// The list shows the names in ascending order; each entry's handle is the
// line of its bookmark.

#include "Bookmark.h"

#include "ICommandHandler.h"
#include "IFrameWindow.h"
#include "IListBox.h"
#include "ISelectHandler.h"
#include "ISortedMap.h"

class CBookmarkDlg : public IFrameWindow {
public:
    static constexpr unsigned long dialogId = 41;
    static constexpr unsigned long listId = 119;
    static constexpr unsigned long textId = 236;
    static constexpr unsigned long lineId = 307;
    static constexpr unsigned long addId = 271;
    static constexpr unsigned long gotoId = 308;
    static constexpr unsigned long deleteId = 241;
    static constexpr unsigned long deleteAllId = 368;
    static constexpr unsigned long textLimit = 256;

    // The current bookmark is the one the fields show first; without a text
    // it is named after its line.
    CBookmarkDlg(ISortedMap<CBookmark, long>* bookmarks, const CBookmark& current, IWindow* owner);
    ~CBookmarkDlg() override;

    unsigned long Result() const { return m_result; }

private:
    class CommandHandler : public ICommandHandler {
    public:
        explicit CommandHandler(CBookmarkDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool command(ICommandEvent& event) override;

    private:
        CBookmarkDlg* m_dialog;
    };
    class SelectHandler : public ISelectHandler {
    public:
        explicit SelectHandler(CBookmarkDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool selected(IControlEvent& event) override;
        bool enter(IControlEvent& event) override;

    private:
        CBookmarkDlg* m_dialog;
    };

    // The working copy into the list, and the current bookmark into the fields.
    void fill();
    void showCurrent();
    void enableButtons(bool enabled);
    // Inserts an entry for the bookmark in name order; returns its index.
    unsigned long insertEntry(const CBookmark& bookmark);
    // The index of the entry of a line, or IListBox::notFound.
    long entryOfLine(long line) const;
    void OnSelect();
    void OnAdd();
    void OnDelete();
    void OnDeleteAll();
    void OnGoto();
    void OnOK();

    CommandHandler m_commandHandler;
    SelectHandler m_selectHandler;
    ISortedMap<CBookmark, long>* m_bookmarks;
    ISortedMap<CBookmark, long> m_working;
    CBookmark m_current;
    unsigned long m_result = 0;
    IListBox m_list;
};
