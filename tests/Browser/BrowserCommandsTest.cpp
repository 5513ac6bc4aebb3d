/*
 * Drives browsers over made-up lists through the frame's command ids, key ids, posted events and
 * mouse clicks. It checks the cursor line, the top line, the drawn text and colours, the search
 * settings, the outbound files and the messages shown. Where a command may open a dialog, a User
 * is created first: it answers dialogs by id with the actions set through on(), cancels the rest
 * except the search progress dialog, and afterwards reports the message-box texts and dialog ids
 * it saw. Search and TypeLine build such actions. BrowserRequest adds a temporary outbound and
 * puts the shared config back after each test.
 */
#include "BrowserFixture.h"

#include "DialogDriver.h"
#include "GotoLineDlg.h"
#include "ListFixtures.h"
#include "MouseClick.h"

#include "AreaHeader.h"
#include "BrowserColorsDlg.h"
#include "BrowserWindow.h"
#include "Config.h"
#include "RequestDlg.h"
#include "SearchDlg.h"
#include "SearchProgressDlg.h"
#include "WindowMessages.h"

#include <QPoint>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int rows = 10;
constexpr int columns = 40;

// Ids sent to the frame through DialogDriver::command: menu commands, and key ids that stand for
// keystrokes.
enum : unsigned long {
    cmdFind = 107,
    cmdRequest = 111,
    cmdPrevArea = 112,
    cmdNextArea = 113,
    cmdGotoLine = 114,
    cmdFindPrev = 115,
    cmdFindNext = 116,
    cmdColors = 127,
    cmdNextNewFile = 129,
    cmdPrevNewFile = 130,
    cmdScrollLeft = 287,
    cmdScrollRight = 288,
    keyUp = 1001,
    keyDown = 1002,
    keyPageUp = 1003,
    keyPageDown = 1004,
    keyScreenTop = 1005,
    keyScreenBottom = 1006,
    keyFirstLine = 1007,
    keyLastLine = 1008,
    keyMark = 1009,
};

// Controls of the search dialog: the term field, three match-kind buttons of which Search checks
// one, and the entire-text check box.
constexpr unsigned long termField = 108;
constexpr unsigned long regularExpressionButton = 101;
constexpr unsigned long approximateButton = 284;
constexpr unsigned long plainButton = 285;
constexpr unsigned long entireTextBox = 337;
constexpr unsigned long requestDialog = 20;

// Line 0 is the list's title; areas start with "Area"; a "*" after the
// size marks a new file, as the configured pattern expects.
const std::string areaList = [] {
    std::string list = "Nordlicht files TOPONLY\n"       // 0
                       "Area 1 Utilities\n"              // 1
                       "UTIL1.ZIP   100  packer tool\n"  // 2
                       "UTIL2.ZIP   200* modem tool\n"   // 3
                       "UTIL3.ZIP   300  colour tool\n"  // 4
                       "\n"                              // 5
                       "Area 2 Games\n"                  // 6
                       "GAME1.ZIP   400  chess\n"        // 7
                       "GAME2.ZIP   500+ modem game\n"   // 8
                       "GAME3.ZIP   600  draughts\n";    // 9
    for (int line = 10; line < 40; ++line)
        list += "FILL" + std::to_string(line) + ".TXT   1  filler\n";
    list += "Area 3 Texts\n"                // 40
            "TEXT1.ZIP   700  Modems!\n"    // 41
            "TEXT2.ZIP   800* the end\n";   // 42
    return list;
}();

// Plays the user for the dialogs and message boxes a command opens: a
// dialog with an action of its own gets it, the search's progress dialog is
// left to run, any other dialog is cancelled. Keeps the texts of the
// message boxes and the ids of the dialogs shown.
class User {
public:
    // Registers eight answers up front. Each looks up the dialog's id only when the dialog opens,
    // so actions added with on() after construction still apply. The lambdas hold this, so the
    // User must outlive the commands it answers.
    User()
    {
        for (int i = 0; i < 8; ++i)
            m_driver.answerDialog([this](IFrameWindow& dialog) {
                auto action = m_actions.find(dialog.id());
                if (action != m_actions.end())
                    action->second(dialog);
                else if (dialog.id() != CSearchProgressDlg::dialogId)
                    dialog.dismiss(DID_CANCEL);
            });
    }

    // A later action for the same id replaces the earlier one; returns the User so that calls can
    // be chained.
    User& on(unsigned long dialogId, std::function<void(IFrameWindow&)> action)
    {
        m_actions[dialogId] = std::move(action);
        return *this;
    }

    // Texts of the message boxes only, in the order the driver saw them.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const DialogDriver::Seen& seen : m_driver.seen())
            if (seen.isMessageBox)
                texts.emplace_back(static_cast<const char*>(seen.text));
        return texts;
    }

    bool sawDialog(unsigned long id) const
    {
        for (const DialogDriver::Seen& seen : m_driver.seen())
            if (!seen.isMessageBox && seen.id == id)
                return true;
        return false;
    }

private:
    DialogDriver m_driver;
    std::map<unsigned long, std::function<void(IFrameWindow&)>> m_actions;
};

// Message texts as the system keeps them, in code page 437.
const std::string notFound = "Der Suchbegriff wurde nicht gefunden.";
const std::string noAreaHeader = "F\x81r diese Dateiliste ist kein Area-Kopf festgelegt.";
const std::string badExpression = "Der Suchbegriff ist kein g\x81ltiger regul\x84rer Ausdruck.";

// The search dialog's answer: the first term and a match kind, then OK.
std::function<void(IFrameWindow&)> Search(const char* term, unsigned long kind, bool entireText = false)
{
    // Keeps the term pointer, not a copy, so the string must live until the dialog runs; the
    // entire-text box is set either way.
    return [term, kind, entireText](IFrameWindow& dialog) {
        DialogDriver::setText(dialog, termField, term);
        DialogDriver::setChecked(dialog, kind);
        DialogDriver::setChecked(dialog, entireTextBox, entireText);
        DialogDriver::press(dialog, DID_OK);
    };
}

std::function<void(IFrameWindow&)> TypeLine(const char* text)
{
    return [text](IFrameWindow& dialog) {
        DialogDriver::setText(dialog, CGotoLineDlg::lineFieldId, text);
        DialogDriver::press(dialog, DID_OK);
    };
}

// Compares all eight colour roles one by one.
bool SameColors(const CBrowserColors& a, const CBrowserColors& b)
{
    return a.TextColor() == b.TextColor() && a.CursorColor() == b.CursorColor() && a.BlockColor() == b.BlockColor() &&
           a.HilitColor() == b.HilitColor() && a.HilitCsrColor() == b.HilitCsrColor() &&
           a.AreaHdrColor() == b.AreaHdrColor() && a.SelectedColor() == b.SelectedColor() &&
           a.FileNameColor() == b.FileNameColor();
}

}  // namespace

TEST(BrowserCommands, FindThroughTheDialogWithEachKindOfMatching)
{
    struct Case {
        const char* term;
        unsigned long kind;
        long hit;
        const std::string* message;
    };
    const Case cases[] = {
        {"modem", plainButton, 3, nullptr},
        {"GAME[0-9]\\.ZIP +500", regularExpressionButton, 8, nullptr},
        {"draugths", approximateButton, 9, nullptr},  // two letters swapped
        {"nothing like it", plainButton, 0, &notFound},
        // An expression that cannot match is no search that found nothing.
        {"GAME[0-9", regularExpressionButton, 0, &badExpression},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        BrowserFixture browser(areaList, rows, columns);
        User user;
        user.on(CSearchDlg::dialogId, Search(c.term, c.kind));
        DialogDriver::command(browser.frame, cmdFind);
        EXPECT_EQ(browser.view->CursorLine(), c.hit);
        EXPECT_EQ(user.messages(), c.message ? std::vector<std::string>{*c.message} : std::vector<std::string>{});
        // The term is kept in the search info whatever the outcome.
        EXPECT_EQ(browser.view->SearchInfo().Term(0), IString(c.term));
    }
}

TEST(BrowserCommands, FindNextAndPreviousNeverStopOnTheCursorLine)
{
    BrowserFixture browser(areaList, rows, columns);
    // Set directly, so next and previous search without the dialog.
    browser.view->SearchInfo().SetTerm(0, "modem");
    {
        User user;
        DialogDriver::command(browser.frame, cmdFindNext);
        EXPECT_EQ(browser.view->CursorLine(), 3);
        DialogDriver::command(browser.frame, cmdFindNext);
        EXPECT_EQ(browser.view->CursorLine(), 8);
        // The hit redraws the page with the hit line on top: it is a file line.
        EXPECT_EQ(browser.view->TopLine(), 8);
        EXPECT_TRUE(browser.showsAt(0, 0, "GAME2.ZIP", browser.alias.BrowserColors().CursorColor()));
        DialogDriver::command(browser.frame, cmdFindNext);
        EXPECT_EQ(browser.view->CursorLine(), 41);  // "Modems", case ignored
        EXPECT_TRUE(user.messages().empty());
    }
    {
        User user;
        DialogDriver::command(browser.frame, cmdFindNext);
        EXPECT_EQ(browser.view->CursorLine(), 41);
        EXPECT_EQ(user.messages(), std::vector<std::string>{notFound});
    }
    {
        User user;
        DialogDriver::command(browser.frame, cmdFindPrev);
        EXPECT_EQ(browser.view->CursorLine(), 8);
        DialogDriver::command(browser.frame, cmdFindPrev);
        EXPECT_EQ(browser.view->CursorLine(), 3);
        DialogDriver::command(browser.frame, cmdFindPrev);  // nothing before: no message either
        EXPECT_EQ(browser.view->CursorLine(), 3);
        EXPECT_TRUE(user.messages().empty());
    }
    {
        User user;
        // With an empty term, neither command moves the cursor, opens the progress dialog or shows
        // a message.
        browser.view->SearchInfo().SetTerm(0, "");
        DialogDriver::command(browser.frame, cmdFindNext);
        DialogDriver::command(browser.frame, cmdFindPrev);
        EXPECT_EQ(browser.view->CursorLine(), 3);
        EXPECT_FALSE(user.sawDialog(CSearchProgressDlg::dialogId));
        EXPECT_TRUE(user.messages().empty());
    }
}

TEST(BrowserCommands, FindOverTheEntireTextStartsAfterTheFirstLine)
{
    BrowserFixture browser(areaList, rows, columns);
    browser.view->gotoLine(20, 0, 1);
    {
        User user;
        user.on(CSearchDlg::dialogId, Search("tool", plainButton, true));
        DialogDriver::command(browser.frame, cmdFind);
        EXPECT_EQ(browser.view->CursorLine(), 2);
    }
    {
        User user;
        user.on(CSearchDlg::dialogId, Search("TOPONLY", plainButton, true));
        DialogDriver::command(browser.frame, cmdFind);
        EXPECT_EQ(browser.view->CursorLine(), 2);
        EXPECT_EQ(user.messages(), std::vector<std::string>{notFound});
    }
    {
        // Find next ignores the option and goes on from the cursor.
        User user;
        browser.view->SearchInfo().SetTerm(0, "tool");
        DialogDriver::command(browser.frame, cmdFindNext);
        EXPECT_EQ(browser.view->CursorLine(), 3);
    }
}

TEST(BrowserCommands, NewFilesByTheAliasPatternOrTheConfiguredOneLeaveTheUserSearchAlone)
{
    BrowserFixture browser(areaList, rows, columns);
    CSearchInfo& info = browser.view->SearchInfo();
    // The user's other terms and mode take part; these add no line.
    info.SetTerm(0, "chess").SetTerm(1, "nowhere").SetOp(CSearchInfo::opOR).SetFlags(CSearchInfo::fileNames);
    // Kept so the test can check that the commands leave the configured pattern as it was.
    const IString configured = config.NewFilePattern();

    User user;
    browser.alias.SetNewFilePattern("");  // the configured pattern: a digit, then * or +
    DialogDriver::command(browser.frame, cmdNextNewFile);
    EXPECT_EQ(browser.view->CursorLine(), 3);
    DialogDriver::command(browser.frame, cmdNextNewFile);
    EXPECT_EQ(browser.view->CursorLine(), 8);
    browser.alias.SetNewFilePattern("0\\*");  // the alias's own goes first
    DialogDriver::command(browser.frame, cmdNextNewFile);
    EXPECT_EQ(browser.view->CursorLine(), 42);
    DialogDriver::command(browser.frame, cmdPrevNewFile);
    EXPECT_EQ(browser.view->CursorLine(), 3);
    DialogDriver::command(browser.frame, cmdPrevNewFile);
    EXPECT_EQ(browser.view->CursorLine(), 3);
    EXPECT_TRUE(user.messages().empty());

    // The user's terms, operator and flags and the configured pattern all come out unchanged.
    EXPECT_EQ(info.Term(0), IString("chess"));
    EXPECT_EQ(info.Term(1), IString("nowhere"));
    EXPECT_EQ(info.Op(), CSearchInfo::opOR);
    EXPECT_EQ(info.Flags(), CSearchInfo::fileNames);
    EXPECT_EQ(config.NewFilePattern(), configured);
}

TEST(BrowserCommands, AreaJumpsPutTheHeaderLineOnTheTopRow)
{
    BrowserFixture browser(areaList, rows, columns);
    {
        User user;
        // Without an area header or titles, both jumps only show noAreaHeader and the cursor stays
        // on 0.
        DialogDriver::command(browser.frame, cmdNextArea);
        DialogDriver::command(browser.frame, cmdPrevArea);
        EXPECT_EQ(browser.view->CursorLine(), 0);
        EXPECT_EQ(user.messages(), (std::vector<std::string>{noAreaHeader, noAreaHeader}));
    }
    CAreaHeader header;
    header.SetHeaderText("area ");
    browser.alias.SetAreaHdr(header);
    {
        // Without titles the header text is searched for.
        User user;
        DialogDriver::command(browser.frame, cmdNextArea);
        EXPECT_EQ(browser.view->CursorLine(), 1);
        // Row 0: the header line is drawn on the top row.
        EXPECT_EQ(browser.view->CursorRow(), 0);
        DialogDriver::command(browser.frame, cmdNextArea);
        EXPECT_EQ(browser.view->CursorLine(), 6);
        EXPECT_EQ(browser.view->TopLine(), 6);
        EXPECT_TRUE(browser.showsAt(0, 0, "Area 2", browser.alias.BrowserColors().CursorColor()));
        DialogDriver::command(browser.frame, cmdNextArea);
        DialogDriver::command(browser.frame, cmdNextArea);  // the last area: nothing
        EXPECT_EQ(browser.view->CursorLine(), 40);
        browser.view->cursorDown();
        DialogDriver::command(browser.frame, cmdPrevArea);
        EXPECT_EQ(browser.view->CursorLine(), 40);
        DialogDriver::command(browser.frame, cmdPrevArea);
        EXPECT_EQ(browser.view->CursorLine(), 6);
        EXPECT_TRUE(user.messages().empty());
    }
    {
        // With titles the title lines count, whatever the lines say.
        browser.view->AreaTitles().add(CAreaTitle("Games", 6));
        browser.view->AreaTitles().add(CAreaTitle("Fillers", 20));
        browser.view->AreaTitles().add(CAreaTitle("Utilities", 1));
        browser.view->gotoLine(7, 1, 1);
        User user;
        DialogDriver::command(browser.frame, cmdNextArea);
        EXPECT_EQ(browser.view->CursorLine(), 20);
        EXPECT_EQ(browser.view->CursorRow(), 0);
        DialogDriver::command(browser.frame, cmdNextArea);  // no title after line 20
        EXPECT_EQ(browser.view->CursorLine(), 20);
        DialogDriver::command(browser.frame, cmdPrevArea);
        EXPECT_EQ(browser.view->CursorLine(), 6);
        DialogDriver::command(browser.frame, cmdPrevArea);
        DialogDriver::command(browser.frame, cmdPrevArea);  // no title before line 1
        EXPECT_EQ(browser.view->CursorLine(), 1);
        // Titles need no search, so no progress dialog opens.
        EXPECT_FALSE(user.sawDialog(CSearchProgressDlg::dialogId));
    }
}

TEST(BrowserCommands, GotoLineDialogTakesTheLeadingDigits)
{
    struct Case {
        const char* typed;
        long line;
    };
    // The dialog shows cursor line + 1, here 6 for line 5.
    const Case cases[] = {
        {"12", 11}, {"  12abc", 11}, {"1", 0}, {"0", 5}, {"", 5}, {"abc", 5}, {"-3", 5},
        {"43", 42}, {"44", 5}, {"99999999999999999999999", 5},
    };
    BrowserFixture browser(areaList, rows, columns);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        browser.view->gotoLine(5, 0, 1);
        std::string shown;
        User user;
        user.on(CGotoLineDlg::dialogId, [&shown, &c](IFrameWindow& dialog) {
            // Reads the offered line before typing over it.
            shown = static_cast<const char*>(DialogDriver::text(dialog, CGotoLineDlg::lineFieldId));
            TypeLine(c.typed)(dialog);
        });
        DialogDriver::command(browser.frame, cmdGotoLine);
        // Handles pending events before the check, so a jump left in the event queue has landed.
        DialogDriver::processEvents();
        EXPECT_EQ(shown, "6");
        EXPECT_EQ(browser.view->CursorLine(), c.line);
        EXPECT_TRUE(user.messages().empty());
    }
    // Cancel ignores the typed 20.
    User user;
    user.on(CGotoLineDlg::dialogId, [](IFrameWindow& dialog) {
        DialogDriver::setText(dialog, CGotoLineDlg::lineFieldId, "20");
        DialogDriver::press(dialog, DID_CANCEL);
    });
    DialogDriver::command(browser.frame, cmdGotoLine);
    EXPECT_EQ(browser.view->CursorLine(), 5);
}

TEST(BrowserCommands, AJumpPostedWhileIndexingLandsOnceTheLineIsIndexed)
{
    constexpr long count = 200000;
    BrowserFixture browser(NumberedLines(count), rows, columns, false);
    browser.view->postEvent(CBrowser::gotoLineId, IEventParameter1(count - 3), IEventParameter2(0));
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (browser.view->CursorLine() != count - 3 && std::chrono::steady_clock::now() < limit)
        DialogDriver::processEvents();
    EXPECT_EQ(browser.view->CursorLine(), count - 3);
    // Line n reads "Line n"; here it is drawn in the cursor colour on the cursor's row.
    EXPECT_TRUE(browser.showsAt(browser.view->CursorRow(), 0, "Line 199997",
                                browser.alias.BrowserColors().CursorColor()));

    // Past the end, once indexed, nothing moves.
    browser.finishIndexing();
    browser.view->postEvent(CBrowser::gotoLineId, IEventParameter1(count + 10), IEventParameter2(0));
    DialogDriver::processEvents();
    EXPECT_EQ(browser.view->CursorLine(), count - 3);
}

TEST(BrowserCommands, MovementCommandsByTheirIds)
{
    BrowserFixture browser(NumberedLines(100), rows, columns);
    struct Step {
        unsigned long command;
        long line;
        long top;
    };
    // Each step starts where the last one ended. Down goes to 1; page down to 11 with top 10;
    // screen bottom to 19, the last of rows 10 to 19; screen top to 10; up to 9, which scrolls the
    // top to 9; page up to 0; last line to 99 with top 90; first line to 0.
    const Step steps[] = {
        {keyDown, 1, 0},        {keyPageDown, 11, 10},   {keyScreenBottom, 19, 10}, {keyScreenTop, 10, 10},
        {keyUp, 9, 9},          {keyPageUp, 0, 0},       {keyLastLine, 99, 90},     {keyFirstLine, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        DialogDriver::command(browser.frame, step.command);
        EXPECT_EQ(browser.view->CursorLine(), step.line);
        EXPECT_EQ(browser.view->TopLine(), step.top);
    }
    DialogDriver::command(browser.frame, cmdScrollRight);
    EXPECT_EQ(browser.view->FirstColumn(), 1);
    EXPECT_TRUE(browser.showsAt(0, 0, "ine 0", browser.alias.BrowserColors().CursorColor()));
    DialogDriver::command(browser.frame, cmdScrollLeft);
    EXPECT_EQ(browser.view->FirstColumn(), 0);
}

TEST(BrowserCommands, ConfirmedColoursRepaintAndGoIntoTheAlias)
{
    BrowserFixture browser(areaList, rows, columns);
    const CBrowserColors mine = browser.alias.BrowserColors();
    {
        User user;
        user.on(CBrowserColorsDlg::dialogId, [](IFrameWindow& dialog) {
            DialogDriver::press(dialog, CBrowserColorsDlg::defaultId);
            DialogDriver::press(dialog, DID_CANCEL);
        });
        DialogDriver::command(browser.frame, cmdColors);
        // Defaults chosen, then cancelled: the alias keeps its colours.
        EXPECT_TRUE(SameColors(browser.alias.BrowserColors(), mine));
    }
    // Counts frame messages announcing a changed alias whose first parameter is this alias's
    // address.
    const auto aliasChanges = [&browser] {
        return std::count_if(browser.frameMessages.messages.begin(), browser.frameMessages.messages.end(),
                             [&browser](const FrameMessages::Message& message) {
                                 return message.id == CBrowserWindow::aliasChangedId &&
                                        message.parameter1 == reinterpret_cast<unsigned long>(&browser.alias);
                             });
    };
    EXPECT_EQ(aliasChanges(), 0) << "a cancelled dialog changes nothing";
    User user;
    user.on(CBrowserColorsDlg::dialogId, [](IFrameWindow& dialog) {
        DialogDriver::press(dialog, CBrowserColorsDlg::defaultId);
        DialogDriver::press(dialog, DID_OK);
    });
    DialogDriver::command(browser.frame, cmdColors);
    const CBrowserColors defaults;
    // OK with the defaults: the alias and the view both take the default colours, and the frame
    // hears of it once. The page is redrawn with row 0 in the cursor colour and the file name on
    // row 2 in the file-name colour.
    EXPECT_TRUE(SameColors(browser.alias.BrowserColors(), defaults));
    EXPECT_TRUE(SameColors(browser.view->Colors(), defaults));
    EXPECT_EQ(aliasChanges(), 1) << "the frame hears of the changed alias";
    EXPECT_TRUE(browser.showsAt(0, 0, "Nordlicht", defaults.CursorColor()));
    EXPECT_TRUE(browser.showsAt(2, 0, "UTIL1.ZIP", defaults.FileNameColor()));
}

// Requests of a browser go BinkleyTerm-style into an outbound in the
// temporary directory; the settings are restored afterwards.
class BrowserRequest : public testing::Test {
protected:
    // m_saved is declared before browser, so it copies the config before the fixture or
    // UseTemporaryOutbound changes it; the destructor assigns the copy back.
    BrowserRequest() : m_saved(config)
    {
        UseTemporaryOutbound(browser.dir);
        // Net 2400 and node 7 name the outbound files in hex, 0960 and 0007, giving the base name
        // 09600007.
        browser.alias.SetFidoAddr("2:2400/7").SetSystem("Box of Files");
    }
    ~BrowserRequest() override { config = m_saved; }

    // Sorted names.
    std::vector<std::string> outbound() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(browser.dir / "out"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    CConfig m_saved;
    BrowserFixture browser{areaList, rows, columns};
};

TEST_F(BrowserRequest, TheRequestDialogSendsTheMarkedFilesAndEmptiesTheMap)
{
    {
        User user;
        // With nothing marked, the request command opens no dialog.
        DialogDriver::command(browser.frame, cmdRequest);  // nothing marked: no dialog
        EXPECT_FALSE(user.sawDialog(requestDialog));
    }
    browser.view->gotoLine(2, 2, 1);
    for (int line = 2; line <= 4; ++line)  // each mark moves the cursor on
        DialogDriver::command(browser.frame, keyMark);
    ASSERT_EQ(browser.view->RequestMap().numberOfElements(), 3u);

    User user;
    user.on(requestDialog, [](IFrameWindow& dialog) { DialogDriver::press(dialog, DID_OK); });
    DialogDriver::command(browser.frame, cmdRequest);
    DialogDriver::processEvents();
    EXPECT_TRUE(user.sawDialog(requestDialog));
    EXPECT_TRUE(browser.view->RequestMap().isEmpty());
    // One .flo and one .req file for the address, named from net 2400 and node 7.
    EXPECT_EQ(outbound(), (std::vector<std::string>{"09600007.flo", "09600007.req"}));
    const std::string request = browser.dir.read("out/09600007.req");
    EXPECT_NE(request.find("UTIL1.ZIP"), std::string::npos);
    EXPECT_NE(request.find("UTIL2.ZIP"), std::string::npos);
    EXPECT_NE(request.find("UTIL3.ZIP"), std::string::npos);
    // Both fuel bars were last set to zero.
    DialogDriver::processEvents();
    // For each fuel bar, takes the value of the last setValue message. parameter1 carries setValue
    // in its upper 16 bits and the bar in the lower 16, and parameter2 is the value; last stays -1
    // when no such message came.
    for (unsigned short bar : {CBrowserWindow::sizeBar, CBrowserWindow::countBar}) {
        SCOPED_TRACE(bar);
        long last = -1;
        for (const FrameMessages::Message& message : browser.frameMessages.messages)
            if (message.id == CBrowserWindow::fuelBarId &&
                message.parameter1 == (static_cast<unsigned long>(CBrowserWindow::setValue) << 16 | bar))
                last = static_cast<long>(message.parameter2);
        EXPECT_EQ(last, 0);
    }
}

TEST_F(BrowserRequest, AFailedRequestKeepsTheMarkedFiles)
{
    // A plain file where the outbound directory was makes the request fail.
    std::filesystem::remove(browser.dir / "out");
    browser.dir.write("out", "a file where the outbound should be");
    browser.view->gotoLine(7, 0, 1);
    DialogDriver::command(browser.frame, keyMark);
    ASSERT_EQ(browser.view->RequestMap().numberOfElements(), 1u);

    User user;
    user.on(requestDialog, [](IFrameWindow& dialog) { DialogDriver::press(dialog, DID_OK); });
    DialogDriver::command(browser.frame, cmdRequest);
    DialogDriver::processEvents();
    // The marked file stays, and a message box is shown.
    EXPECT_EQ(browser.view->RequestMap().numberOfElements(), 1u);
    EXPECT_FALSE(user.messages().empty());
}

TEST(BrowserCommands, AClickMovesTheBarAndADoubleClickMarksTheLine)
{
    BrowserFixture browser(areaList, rows, columns);
    QWidget* widget = browser.view->widget();
    const int cell = browser.view->CellHeight();
    // Qt counts y from the top.
    click(widget, QPoint(5, 3 * cell + cell / 2));
    // The middle of row 3 is at y = 3 * cell + cell / 2; a single click moves the bar there
    // without marking.
    EXPECT_EQ(browser.view->CursorLine(), 3);
    EXPECT_TRUE(browser.showsAt(3, 0, "UTIL2.ZIP", browser.alias.BrowserColors().CursorColor()));
    EXPECT_TRUE(browser.view->RequestMap().isEmpty());

    DialogDriver user;
    user.answerDialog([](IFrameWindow& dialog) { DialogDriver::press(dialog, DID_OK); });
    // A double click on row 7 opens the item dialog; the one answer waiting confirms it and
    // GAME1.ZIP is marked.
    click(widget, QPoint(5, 7 * cell + cell / 2), true);
    EXPECT_EQ(user.pendingAnswers(), 0u) << "the item dialog was confirmed";
    EXPECT_EQ(browser.view->CursorLine(), 7);
    ASSERT_EQ(browser.view->RequestMap().numberOfElements(), 1u);
    EXPECT_EQ(browser.view->RequestMap().firstElement().FileName(), IString("GAME1.ZIP"));
    // A second double click on the marked line empties the map again.
    click(widget, QPoint(5, 7 * cell + cell / 2), true);
    EXPECT_TRUE(browser.view->RequestMap().isEmpty());
}
