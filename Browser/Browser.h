#pragma once
// CBrowser: the client window of a browser frame: a character-cell view of
// one alias's file list. It shows one screen of lines from its line cache
// (CNavigator), keeps a cursor bar on one line, paints every line in the
// alias's colours, scrolls by lines, pages and scroll-bar positions and by
// columns, and keeps the frame's status bar and scroll bars up to date. It
// also holds the browser's request map, area titles and bookmarks; the area
// titles are read from the alias's area-title file when the view opens and
// written to a new one after each change the user confirms, the bookmarks
// are read when the view opens and written to a new file when it goes.
//
// The view shows nothing until the indexer's first progress message: then the
// cursor goes to line 0. The top line of the screen is always the cursor line
// minus the cursor row. Every sequence of line accesses holds the navigator
// mutex, since the area-title scanner and the search thread read through the
// same navigator.

#include "AreaTitle.h"
#include "Bookmark.h"
#include "Navigator.h"
#include "TextWindow.h"

#include "BrowserColors.h"
#include "RequestItem.h"
#include "Roster.h"
#include "SearchInfo.h"

#include "IPaintHandler.h"
#include "IPoint.h"
#include "ISortedMap.h"
#include "IString.h"

#include <memory>

class CAlias;
class CBrowserCommandHandler;
class CBrowserMouseHandler;
class CBrowserHandler;
class IFont;
class IMenuBar;
class IScrollBar;

class CBrowser : public CTextWindow, public IPaintHandler {
public:
    // Posted by the indexer: parameter 1 the percent indexed.
    static constexpr unsigned long indexProgressId = CFileReader::progressId;
    // Go to a line: parameter 1 the line, counted from 0.
    static constexpr unsigned long gotoLineId = 0x100F;

    // Opens the list and starts indexing it, takes the alias's colours and
    // reports the alias's request limits to the frame's fuel bars. The frame
    // (parent) receives the view's status and fuel-bar messages. A list that
    // cannot be opened leaves the view empty.
    CBrowser(const char* file, CAlias* alias, unsigned long id, IWindow* parent, IWindow* owner,
             IMenuBar* menuBar);
    // Saves the bookmarks unless CleanUp did, then stops the indexer and waits
    // for it before the navigator goes.
    ~CBrowser() override;

    // 1 when the browser may close; then the frame's rectangle goes into the
    // alias, unless the view shows no full cell (the frame is minimised).
    int MayClose();
    // Closes the list and saves the bookmarks; the frame calls it once the
    // browser may close.
    void CleanUp();
    // Shows the list in a font and stores the face, em height and widest
    // character of the font in use into the alias.
    void SelectFont(const IFont& font);

    // Drawing.
    void displayPage();
    void displayRow(int row, const char* text);
    // 1 draws the cursor bar, 0 the cursor line as an ordinary row.
    void displayCursor(int on);
    void showAreaTitle();
    void OnPaint();
    void updateVScrollBar();
    void updateHScrollBar();

    // Movement.
    void cursorUp();
    void cursorDown();
    void pageUp();
    void pageDown();
    void gotoBegOfScreen();
    void gotoEndOfScreen();
    // The general jump. Line -1 asks the user for the line; row -1 lets the
    // view choose the row; redraw 1 always redraws the page. A jump asked
    // for before the first page is taken when that page is shown; one to a
    // line the indexer has not reached yet is retried through gotoLineId
    // while the indexer runs.
    void gotoLine(long line, int row, int redraw);
    // Moves the cursor to the row under a mouse position (window coordinates,
    // y from the bottom); 1 when the cursor is on that row afterwards.
    int gotoScreenPos(const IPoint& point);
    void scrollLeftOrRight(int columns);
    // Scroll-bar notifications: the position 0 to 100 and the scroll command.
    void OnVerticalScroll(int position, int command);
    void OnHorizontalScroll(int position, int command);
    void OnSize(unsigned short width, unsigned short height) override;
    // The indexer's progress: the first shows the first page.
    void OnFilePosNotify(int percent);

    // Reports the request map's total size and number of files to the
    // frame's fuel bars.
    void UpdateFuelBar();

    // Commands of the browser's menu, keys and tool bar.
    // The search dialog, then a forward search when the first term is set.
    void OnFind();
    // A forward search; from the dialog with the entire-text option it
    // begins at the top of the list, otherwise at the cursor line. Without a
    // hit the user is told so.
    void doSearch(int fromDialog);
    void OnFindNext();
    // A backward search from the cursor line; without a hit nothing happens.
    void OnFindPrev();
    // The next or previous line that matches the new-file pattern of the
    // alias, or the configured one; the user's search settings stay.
    void OnFindNextNewItem();
    void OnFindPrevNewItem();
    // The header line of the previous or next area on the top row.
    void OnGotoPrevArea();
    void OnGotoNextArea();
    void OnGotoLine();
    // The area-title list; an area the user chose becomes the cursor line, and
    // the titles go into a new area-title file.
    void OnTitleList();
    // 1 when the alias's area-title file was read into the area titles.
    int ReadAreasFromFile();
    // The area titles into a new area-title file of the alias; a file that
    // cannot be written is reported, and the alias keeps its old one.
    void SaveTitleList();
    // The area-header dialog on the cursor line and the lines around it; a
    // confirmed definition goes into the alias.
    void OnDefineHeader();
    // The bookmark dialog, offering the cursor line; a chosen bookmark's line
    // becomes the cursor line when the indexer has reached it.
    void OnBookmark();
    // 1 when the alias's bookmark file was read into the bookmarks.
    int ReadBookmarksFromFile();
    // The bookmarks into a new bookmark file of the alias.
    void SaveBookmarks();
    // The colours dialog; confirmed colours repaint the view and go into the alias.
    void OnBrowserConfig();
    // The request list dialog on the request map; the page and the fuel bars
    // are brought up to date afterwards, whatever the dialog ended with.
    void OnRequestList();
    // The request dialog on the request map, when the map holds anything.
    void OnRequest();
    // The last line of the list on the bottom row.
    void gotoLastLine();
    CSearchInfo& SearchInfo() { return m_searchInfo; }

    // 1 when a line may stand for a file entry: at most 4 leading blanks,
    // then printable characters up to a blank before column 40 or the end.
    int isValidItem(const char* line) const;

    // Marking files into the request map, and the marked block.
    // Fills the item from the cursor line and the description lines after it;
    // 0 when there is no cursor line or no file name on it.
    int scanItem(CRequestItem& item);
    // With dialog 1 the user completes the item first; then the local file
    // index is asked; 1 when the item went into the request map.
    int addItem(CRequestItem& item, int dialog);
    // Marks the cursor line, or unmarks it when its file is in the map, and
    // moves the cursor one line down.
    void OnAddItem(int dialog);
    // Marks the line under a mouse position (window coordinates) with the dialog.
    void OnLeftButtonDoubleClick(const IPoint& point);
    // A file the user types in: the item dialog on an empty item; a name that
    // is in the map already is dropped.
    void OnAddManually();
    // The block grows or shrinks to the cursor line; the first mark starts it there.
    void MarkBlock();
    void UnmarkBlock();
    // Copies the block's lines, each ended by CR LF, to the clipboard.
    void CopyBlock();
    long BlockStart() const { return m_blockStart; }
    long BlockEnd() const { return m_blockEnd; }

    // Size of the text buffer that CopyBlock fills.
    static constexpr long clipboardBufferSize = 262140;

    CAlias* Alias() const { return m_alias; }
    CNavigator* Navigator() const { return m_navigator.get(); }
    ISortedMap<CRequestItem, IString>& RequestMap() { return m_requestMap; }
    ISortedMap<CAreaTitle, IString>& AreaTitles() { return m_areaTitles; }
    ISortedMap<CBookmark, long>& Bookmarks() { return m_bookmarks; }
    const CBrowserColors& Colors() const { return m_colors; }
    IMenuBar* MenuBar() const { return m_menuBar; }
    long CursorLine() const { return m_cursorLine; }
    int CursorRow() const { return m_cursorRow; }
    long TopLine() const { return m_cursorLine - m_cursorRow; }
    int FirstColumn() const { return m_firstColumn; }

protected:
    bool paintWindow(IPaintEvent& event) override;

private:
    void setColors(const CBrowserColors::Pair& role);
    // Erases the bar, moves it to a line on a row and draws it.
    void moveBar(long line, int row);
    void postStatus(int field, unsigned long value) const;
    // The request-item dialog on an item to be marked; 1 when the user confirms it.
    int editRequestItem(CRequestItem& item);
    // The dialog for a file that the local file index holds; 1 when the user
    // requests it anyway.
    int askFoundLocally(const CRoster::Result& found, const CRequestItem& item);
    // Runs a search in the progress dialog from a start line (excluded) and
    // returns the hit, or the start line when there is none.
    long searchFrom(const CSearchInfo& info, long start, int backwards);
    // False, after telling the user, when a term the search would use is a
    // regular expression that does not compile.
    bool termsCompile(const CSearchInfo& info);
    // The path of the alias's list file.
    IString listPath() const;
    // An information box with a resource string.
    void inform(unsigned long stringId);

    CAlias* m_alias;
    std::unique_ptr<CNavigator> m_navigator;
    ISortedMap<CRequestItem, IString> m_requestMap{100};
    ISortedMap<CAreaTitle, IString> m_areaTitles{100};
    ISortedMap<CBookmark, long> m_bookmarks{100};
    bool m_bookmarksSaved = false;
    std::unique_ptr<CBrowserHandler> m_handler;
    std::unique_ptr<CBrowserCommandHandler> m_commandHandler;
    std::unique_ptr<CBrowserMouseHandler> m_mouseHandler;
    CSearchInfo m_searchInfo;
    CBrowserColors m_colors;
    IMenuBar* m_menuBar;
    IWindowHandle m_frame;
    std::unique_ptr<IScrollBar> m_horzScrollBar;
    std::unique_ptr<IScrollBar> m_vertScrollBar;
    long m_cursorLine = -1;
    // The line of a jump asked for before the first page; -1 for none.
    long m_jumpAfterFirstPage = -1;
    int m_cursorRow = 0;
    int m_firstColumn = 0;
    long m_blockStart = -1;
    long m_blockEnd = -1;
};
