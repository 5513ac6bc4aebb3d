// Bookmarks in a browser on a real list: the dialog's list and fields, its
// edits on a copy, going to a chosen bookmark, and the bookmarks kept in the
// alias's file from one opening of the list to the next.

#include "BrowserFixture.h"
#include "DialogDriver.h"
#include "TempDir.h"

#include "Alias.h"
#include "BookmarkDlg.h"
#include "Browser.h"
#include "Config.h"
#include "IFrameWindow.h"
#include "WindowMessages.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Both ids are sent to the frame as commands, and each opens the bookmark dialog: the first test
// adds bookmarks through one and goes to a bookmark through the other.
constexpr unsigned long bookmarkCommand = 120;
constexpr unsigned long bookmarkButton = 507;
using Bookmarks = ISortedMap<CBookmark, long>;

// Copies exactly length() bytes from the IString's characters, so the result ends where the
// IString says, not at the first zero byte.
std::string Str(const IString& s)
{
    return std::string(static_cast<const char*>(s), s.length());
}

// Line n (from 0) is "FILEn.ZIP  file number n"; line 4 is blank.
std::string NumberedList(int lines)
{
    std::string content;
    for (int line = 0; line < lines; ++line)
        content += line == 4 ? std::string("   \r\n") : "FILE" + std::to_string(line) + ".ZIP  file number " + std::to_string(line) + "\r\n";
    return content;
}

// Turns the map into "line text" strings in the cursor's order, which is the map's own order; the
// tests expect line order, e.g. "12 Games" before "30 Archivers".
std::vector<std::string> Listed(const Bookmarks& bookmarks)
{
    std::vector<std::string> lines;
    Bookmarks::Cursor cursor(bookmarks);
    forCursor(cursor) {
        lines.push_back(std::to_string(cursor.element().Line) + " " + Str(cursor.element().Text));
    }
    return lines;
}

// Reads the dialog's list rows top to bottom; the tests expect names in alphabetical order there,
// while the map itself comes out in line order.
std::vector<std::string> Entries(const IWindow& dialog)
{
    auto* list = qobject_cast<QListWidget*>(DialogDriver::control(dialog, CBookmarkDlg::listId));
    std::vector<std::string> texts;
    for (int row = 0; row < list->count(); ++row)
        texts.push_back(list->item(row)->text().toStdString());
    return texts;
}

// Row of the first entry with exactly this text, or -1 if none has it; the result goes straight to
// selectItem.
int EntryIndex(const IWindow& dialog, const std::string& text)
{
    const std::vector<std::string> entries = Entries(dialog);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == text)
            return static_cast<int>(i);
    }
    return -1;
}

bool Enabled(const IWindow& dialog, unsigned long id)
{
    return DialogDriver::control(dialog, id)->isEnabled();
}

// Each test gets a fresh directory as the temporary list path, where saved bookmark files go, and
// a 40-line list in a separate directory; TearDown sets the shared config path back to empty.
class BookmarkDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        config.SetTempListPath(lists.dir().c_str());
        dir.write("FILES.TXT", NumberedList(40));
    }
    void TearDown() override { config.SetTempListPath(""); }

    std::string list() const { return (dir / "FILES.TXT").string(); }

    TempDir dir;
    TempDir lists;
    // One alias per test: the first test opens two browsers with it, so the bookmark file name the
    // first one stores is the one the second one reads.
    CAlias alias;
};

TEST_F(BookmarkDlgTest, BookmarksSetInOneOpeningAreThereInTheNext)
{
    {
        // Scoped so that this browser is gone before the file is checked; the bookmarks are looked
        // for in the alias's file only after the closing brace.
        ListBrowser browser(list(), alias);
        browser.view->gotoLine(12, 0, 1);
        DialogDriver driver;
        driver.answerDialog([](IFrameWindow& dialog) {
            // The cursor line's text, without its blanks, and its line from 1.
            EXPECT_EQ(Str(DialogDriver::text(dialog, CBookmarkDlg::textId)), "FILE12.ZIP  file number 12");
            EXPECT_EQ(Str(DialogDriver::text(dialog, CBookmarkDlg::lineId)), "13");
            EXPECT_TRUE(Entries(dialog).empty());
            for (unsigned long id : {CBookmarkDlg::gotoId, CBookmarkDlg::deleteId, CBookmarkDlg::deleteAllId})
                EXPECT_FALSE(Enabled(dialog, id));
            DialogDriver::setText(dialog, CBookmarkDlg::textId, "Games");
            DialogDriver::press(dialog, CBookmarkDlg::addId);
            DialogDriver::setText(dialog, CBookmarkDlg::textId, "Archivers");
            DialogDriver::setText(dialog, CBookmarkDlg::lineId, "31");
            DialogDriver::press(dialog, CBookmarkDlg::addId);
            EXPECT_TRUE(Enabled(dialog, CBookmarkDlg::gotoId));
            DialogDriver::press(dialog, DID_OK);
        });
        DialogDriver::command(browser.frame, bookmarkButton);
        EXPECT_EQ(driver.unexpected(), 0u);
        EXPECT_EQ(Listed(browser.view->Bookmarks()), (std::vector<std::string>{"12 Games", "30 Archivers"}));
        EXPECT_EQ(browser.view->CursorLine(), 12);
    }
    const std::string file = Str(alias.BookmarkFileName());
    ASSERT_FALSE(file.empty());
    // One "line text" pair per CR LF line, with lines counted from 0, in line order.
    EXPECT_EQ(ReadFileBytes(file), "12 Games\r\n30 Archivers\r\n");

    // A second opening with the same alias reads that file into the view before any dialog opens.
    ListBrowser browser(list(), alias);
    EXPECT_EQ(Listed(browser.view->Bookmarks()), (std::vector<std::string>{"12 Games", "30 Archivers"}));
    DialogDriver driver;
    driver.answerDialog([](IFrameWindow& dialog) {
        DialogDriver::selectItem(dialog, CBookmarkDlg::listId, EntryIndex(dialog, "Games"));
        DialogDriver::press(dialog, CBookmarkDlg::gotoId);
    });
    DialogDriver::command(browser.frame, bookmarkCommand);
    EXPECT_EQ(browser.view->CursorLine(), 12);
}

TEST_F(BookmarkDlgTest, GoToFollowsTheChosenEntryAfterEditsInTheSameDialog)
{
    ListBrowser browser(list(), alias);
    // Added straight to the view before the dialog opens; the dialog lists them by name, not by
    // line.
    for (const auto& [line, text] : std::vector<std::pair<int, const char*>>{
             {2, "Zeta"}, {8, "Alpha"}, {20, "Mike"}, {33, "Bravo"}}) {
        browser.view->Bookmarks().add(CBookmark(line, text));
    }
    DialogDriver driver;
    driver.answerDialog([](IFrameWindow& dialog) {
        EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"Alpha", "Bravo", "Mike", "Zeta"}));
        // Renaming line 21 by adding on its line replaces the bookmark.
        DialogDriver::setText(dialog, CBookmarkDlg::textId, "Charlie");
        DialogDriver::setText(dialog, CBookmarkDlg::lineId, "21");
        DialogDriver::press(dialog, CBookmarkDlg::addId);
        EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Zeta"}));
        // The deleted entry's place goes to the one after it.
        DialogDriver::selectItem(dialog, CBookmarkDlg::listId, EntryIndex(dialog, "Alpha"));
        DialogDriver::press(dialog, CBookmarkDlg::deleteId);
        EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"Bravo", "Charlie", "Zeta"}));
        EXPECT_EQ(Str(DialogDriver::text(dialog, CBookmarkDlg::textId)), "Bravo");
        EXPECT_EQ(Str(DialogDriver::text(dialog, CBookmarkDlg::lineId)), "34");
        DialogDriver::selectItem(dialog, CBookmarkDlg::listId, EntryIndex(dialog, "Charlie"));
        // Go-to uses Charlie's line from the edited copy, 20. The edits reach the view's map as
        // well, though OK is never pressed.
        DialogDriver::press(dialog, CBookmarkDlg::gotoId);
    });
    DialogDriver::command(browser.frame, bookmarkButton);
    EXPECT_EQ(driver.unexpected(), 0u);
    EXPECT_EQ(browser.view->CursorLine(), 20);
    EXPECT_EQ(Listed(browser.view->Bookmarks()), (std::vector<std::string>{"2 Zeta", "20 Charlie", "33 Bravo"}));
}

TEST_F(BookmarkDlgTest, CancelKeepsTheBookmarksAndDeleteAllEmptiesOnlyTheCopy)
{
    ListBrowser browser(list(), alias);
    browser.view->Bookmarks().add(CBookmark(5, "Five"));
    DialogDriver driver;
    driver.answerDialog([](IFrameWindow& dialog) {
        // Delete all clears only the dialog's copy; with no entries left, Delete is off again.
        DialogDriver::press(dialog, CBookmarkDlg::deleteAllId);
        EXPECT_TRUE(Entries(dialog).empty());
        EXPECT_FALSE(Enabled(dialog, CBookmarkDlg::deleteId));
        // Cancel drops the copy, so the view still has its one bookmark.
        DialogDriver::press(dialog, DID_CANCEL);
    });
    DialogDriver::command(browser.frame, bookmarkButton);
    EXPECT_EQ(Listed(browser.view->Bookmarks()), std::vector<std::string>{"5 Five"});
}

TEST_F(BookmarkDlgTest, TheFieldsGiveTheLineAndTheName)
{
    struct Case {
        long cursor;
        const char* lineTyped;  // null: as offered
        const char* textTyped;
        std::vector<std::string> result;
    };
    const Case cases[] = {
        {4, nullptr, nullptr, {"4 Zeile 5"}},  // a blank cursor line is named after its line
        {7, "0", "Top", {"0 Top"}},
        {7, "abc", "Top", {"0 Top"}},
        {7, nullptr, "", {}},  // no name, no bookmark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor);
        // A fresh browser per case, with the same alias; the cursor is set before the dialog
        // opens.
        ListBrowser browser(list(), alias);
        browser.view->gotoLine(c.cursor, 0, 1);
        DialogDriver driver;
        driver.answerDialog([&c](IFrameWindow& dialog) {
            if (c.lineTyped)
                DialogDriver::setText(dialog, CBookmarkDlg::lineId, c.lineTyped);
            if (c.textTyped)
                DialogDriver::setText(dialog, CBookmarkDlg::textId, c.textTyped);
            DialogDriver::press(dialog, CBookmarkDlg::addId);
            DialogDriver::press(dialog, DID_OK);
        });
        DialogDriver::command(browser.frame, bookmarkButton);
        EXPECT_EQ(Listed(browser.view->Bookmarks()), c.result);
        // Emptied before this browser goes, so the next case's browser, which shares the alias,
        // does not start with this case's bookmark.
        browser.view->Bookmarks().removeAll();
    }
}

}  // namespace
