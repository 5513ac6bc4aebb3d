// The area-header dialog: what it shows of a stored definition and the lines
// around the cursor, how its fields follow the spin buttons and the title-line
// choice, what OK stores, and the browser's command that opens it on the
// cursor line and keeps a confirmed definition in the alias.

#include "AreaHdrDlg.h"

#include "AreaScanFixtures.h"
#include "BrowserFixture.h"
#include "DialogDriver.h"

#include "Alias.h"
#include "BrowserWindow.h"
#include "INumericSpinButton.h"
#include "WindowMessages.h"

#include <QLineEdit>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

// The frame command the last two tests send; the browser answers it by opening the area-header
// dialog on the cursor line, which the answerDialog callback then fills in.
constexpr unsigned long defineHeaderCommand = 118;

// lineBefore and lineAfter are 19 bytes each, so title columns 19 and 20 below fall on the last
// byte and just past the end; cursorLine is 22 bytes before its trailing blanks and tab.
const char* const lineBefore = "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB";
const char* const cursorLine = "\xBA Bereich: Utilities \xBA  \t";
const char* const lineAfter = "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC";

std::string Field(const IWindow& dialog, unsigned long id)
{
    return StdString(DialogDriver::text(dialog, id));
}

// The spin buttons show 1-based columns, so a stored title column 10 reads back here as 11.
long Spin(IWindow& dialog, unsigned long id)
{
    return INumericSpinButton(id, &dialog).value();
}

// Moves a spin button as the user's arrows do.
void SpinTo(IWindow& dialog, unsigned long id, long value)
{
    INumericSpinButton(id, &dialog).spinTo(value);
}

}  // namespace

// StartCol -1 marks an 'anywhere' definition, and EndCol then holds its length, 6. The start spin
// shows 1, and TitleLine 0 checks the same-line box. OK replaces the old header text with the
// first 6 bytes of the cursor line and leaves the end delimiter empty.
TEST(AreaHdrDlg, AnywhereDefinitionRoundTrips)
{
    CAreaHeader header;
    header.SetStartCol(-1).SetEndCol(6).SetTitleCol(10).SetTitleLine(0).SetHeaderText("old").SetStartDelim(":");
    CAreaHdrDlg dialog(&header, lineBefore, cursorLine, lineAfter, nullptr);

    EXPECT_EQ(Spin(dialog, CAreaHdrDlg::startColId), 1);
    EXPECT_EQ(Spin(dialog, CAreaHdrDlg::lengthId), 6);
    EXPECT_EQ(Spin(dialog, CAreaHdrDlg::titleColId), 11);
    EXPECT_TRUE(DialogDriver::isChecked(dialog, CAreaHdrDlg::anywhereId));
    EXPECT_TRUE(DialogDriver::isChecked(dialog, CAreaHdrDlg::titleSameId));
    EXPECT_EQ(Field(dialog, CAreaHdrDlg::headerTextId), "\xBA Bere");
    EXPECT_EQ(Field(dialog, CAreaHdrDlg::previewId), " Utilities \xBA");
    EXPECT_EQ(Field(dialog, CAreaHdrDlg::startDelimId), ":");
    DialogDriver::savePicture(dialog, "AreaHdrDlg");

    DialogDriver::press(dialog, DID_OK);
    EXPECT_EQ(header.StartCol(), -1);
    EXPECT_EQ(header.EndCol(), 6);
    EXPECT_EQ(header.TitleCol(), 10);
    EXPECT_EQ(header.TitleLine(), 0);
    EXPECT_EQ(StdString(header.HeaderText()), "\xBA Bere");
    EXPECT_EQ(StdString(header.StartDelim()), ":");
    EXPECT_EQ(StdString(header.EndDelim()), "");
}

// A preview longer than its field shows the start of the title, where the
// user looks for the column it begins at, not its last characters.
TEST(AreaHdrDlg, ALongTitleLineIsPreviewedFromItsStart)
{
    // Sixty blanks make the line longer than the preview field; column 3 (index 2) is where
    // 'Bereich 1' begins.
    const std::string longLine = "\xBA Bereich 1: FidoNet-Werkzeuge" + std::string(60, ' ') + "\xBA";
    CAreaHeader header;
    header.SetTitleLine(0);
    CAreaHdrDlg dialog(&header, lineBefore, longLine.c_str(), lineAfter, nullptr);
    dialog.show();
    auto* preview = qobject_cast<QLineEdit*>(DialogDriver::control(dialog, CAreaHdrDlg::previewId));
    ASSERT_NE(preview, nullptr);
    // A cursor at 0, both on opening and after the spin, keeps the field scrolled to its start.
    EXPECT_EQ(preview->cursorPosition(), 0);
    SpinTo(dialog, CAreaHdrDlg::titleColId, 3);
    EXPECT_EQ(Field(dialog, CAreaHdrDlg::previewId).substr(0, 9), "Bereich 1");
    EXPECT_EQ(preview->cursorPosition(), 0);
}

TEST(AreaHdrDlg, FieldsFollowTheSpinButtonsAndTheTitleLine)
{
    CAreaHeader header;  // columns 1 to 21, title in the line after
    CAreaHdrDlg dialog(&header, lineBefore, cursorLine, lineAfter, nullptr);
    EXPECT_EQ(Spin(dialog, CAreaHdrDlg::startColId), 1);
    EXPECT_EQ(Spin(dialog, CAreaHdrDlg::lengthId), 21);
    EXPECT_TRUE(DialogDriver::isChecked(dialog, CAreaHdrDlg::titleAfterId));
    EXPECT_FALSE(DialogDriver::isChecked(dialog, CAreaHdrDlg::anywhereId));
    // The cursor line without its trailing blanks and tab, padded to the length.
    EXPECT_EQ(Field(dialog, CAreaHdrDlg::headerTextId), "\xBA Bereich: Utilities ");
    EXPECT_EQ(Field(dialog, CAreaHdrDlg::previewId), lineAfter);

    // Start column 3 is index 2: 21 bytes from there run one past the 22-byte trimmed line, so one
    // blank pads the text; length 8 then leaves 'Bereich:'.
    SpinTo(dialog, CAreaHdrDlg::startColId, 3);
    EXPECT_EQ(Field(dialog, CAreaHdrDlg::headerTextId), "Bereich: Utilities \xBA ");
    SpinTo(dialog, CAreaHdrDlg::lengthId, 8);
    EXPECT_EQ(Field(dialog, CAreaHdrDlg::headerTextId), "Bereich:");

    // Title column 12 of the 19-byte lineAfter shows its last 8 bytes; the title-line buttons
    // switch the preview between the three lines without moving the column.
    SpinTo(dialog, CAreaHdrDlg::titleColId, 12);
    EXPECT_EQ(Field(dialog, CAreaHdrDlg::previewId), "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
    DialogDriver::setChecked(dialog, CAreaHdrDlg::titleSameId);
    EXPECT_EQ(Field(dialog, CAreaHdrDlg::previewId), "Utilities \xBA");
    DialogDriver::setChecked(dialog, CAreaHdrDlg::titleBeforeId);
    EXPECT_EQ(Field(dialog, CAreaHdrDlg::previewId), "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
    SpinTo(dialog, CAreaHdrDlg::titleColId, 19);
    EXPECT_EQ(Field(dialog, CAreaHdrDlg::previewId), "\xBB");
    SpinTo(dialog, CAreaHdrDlg::titleColId, 20);  // beyond the line
    EXPECT_EQ(Field(dialog, CAreaHdrDlg::previewId), "");

    DialogDriver::setText(dialog, CAreaHdrDlg::endDelimId, "]");
    DialogDriver::press(dialog, DID_OK);
    // Stored columns are 0-based and EndCol is inclusive: start spin 3 and length 8 give 2 and 2 +
    // 8 - 1 = 9. TitleLine 1 is the line before, 2 the line after (the default), 0 the same line.
    EXPECT_EQ(header.StartCol(), 2);
    EXPECT_EQ(header.EndCol(), 9);
    EXPECT_EQ(header.TitleCol(), 19);
    EXPECT_EQ(header.TitleLine(), 1);
    EXPECT_EQ(StdString(header.HeaderText()), "Bereich:");
    EXPECT_EQ(StdString(header.EndDelim()), "]");
}

TEST(AreaHdrDlg, TheAnywhereBoxDecidesHowTheColumnsAreStored)
{
    CAreaHeader header;
    header.SetStartCol(2).SetEndCol(9).SetHeaderText("Bereich:");
    {
        CAreaHdrDlg dialog(&header, "", cursorLine, "", nullptr);
        DialogDriver::setChecked(dialog, CAreaHdrDlg::anywhereId);
        DialogDriver::press(dialog, DID_OK);
    }
    // Checking 'anywhere' turns the range 2..9 into StartCol -1 and EndCol 9 - 2 + 1 = 8.
    EXPECT_EQ(header.StartCol(), -1);
    EXPECT_EQ(header.EndCol(), 8);  // the length
    {
        CAreaHdrDlg dialog(&header, "", cursorLine, "", nullptr);
        // Reopened, an 'anywhere' definition shows start 1; unchecking it and spinning the start
        // to 3 turns the length back into the inclusive end column 9.
        EXPECT_EQ(Spin(dialog, CAreaHdrDlg::startColId), 1);
        EXPECT_EQ(Spin(dialog, CAreaHdrDlg::lengthId), 8);
        DialogDriver::setChecked(dialog, CAreaHdrDlg::anywhereId, false);
        SpinTo(dialog, CAreaHdrDlg::startColId, 3);
        DialogDriver::press(dialog, DID_OK);
    }
    EXPECT_EQ(header.StartCol(), 2);
    EXPECT_EQ(header.EndCol(), 9);
    EXPECT_EQ(StdString(header.HeaderText()), "Bereich:");
}

TEST(AreaHdrDlg, ADefinitionOfOneColumnShowsTheRestOfTheCursorLine)
{
    CAreaHeader header;
    header.SetStartCol(2).SetEndCol(2).SetHeaderText("B");
    CAreaHdrDlg dialog(&header, "", cursorLine, "", nullptr);
    // Start 2 equal to end 2 stores one column, and the dialog widens it to the rest of the
    // trimmed cursor line: 22 - 2 = 20 bytes from spin column 3.
    EXPECT_EQ(Spin(dialog, CAreaHdrDlg::startColId), 3);
    EXPECT_EQ(Spin(dialog, CAreaHdrDlg::lengthId), 20);
    EXPECT_EQ(Field(dialog, CAreaHdrDlg::headerTextId), "Bereich: Utilities \xBA");
}

TEST(AreaHdrDlg, CancelLeavesTheDefinitionAlone)
{
    CAreaHeader header;
    header.SetStartCol(-1).SetEndCol(6).SetHeaderText("Area");
    CAreaHdrDlg dialog(&header, "", cursorLine, "", nullptr);
    SpinTo(dialog, CAreaHdrDlg::startColId, 5);
    DialogDriver::setChecked(dialog, CAreaHdrDlg::titleBeforeId);
    // Cancel must write back neither the moved start nor the title-line choice; TitleLine 2 is the
    // default the header was built with.
    DialogDriver::press(dialog, DID_CANCEL);
    EXPECT_EQ(header.StartCol(), -1);
    EXPECT_EQ(header.EndCol(), 6);
    EXPECT_EQ(header.TitleLine(), 2);
    EXPECT_EQ(StdString(header.HeaderText()), "Area");
}

// Lines 1023, 1024 and 1025 lie on two pages of the line cache.
TEST(AreaHdrDlg, TheCommandTeachesTheHeaderOnTheCursorLineAndKeepsItInTheAlias)
{
    std::string content = NumberedLines(1024);
    content += "=== Area: Games ===\n";
    content += "after the header\n";
    BrowserFixture browser(content, 10, 40);
    browser.view->gotoLine(1024, 0, 1);

    DialogDriver driver;
    std::string before, same, after;
    driver.answerDialog([&](IFrameWindow& dialog) {
        // Start 5 and length 5 select 'Area:' at indexes 4 to 8 of '=== Area: Games ==='; title
        // column 1 previews whole lines.
        SpinTo(dialog, CAreaHdrDlg::startColId, 5);
        SpinTo(dialog, CAreaHdrDlg::lengthId, 5);
        SpinTo(dialog, CAreaHdrDlg::titleColId, 1);
        DialogDriver::setChecked(dialog, CAreaHdrDlg::titleBeforeId);
        before = Field(dialog, CAreaHdrDlg::previewId);
        DialogDriver::setChecked(dialog, CAreaHdrDlg::titleAfterId);
        after = Field(dialog, CAreaHdrDlg::previewId);
        DialogDriver::setChecked(dialog, CAreaHdrDlg::titleSameId);
        same = Field(dialog, CAreaHdrDlg::previewId);
        DialogDriver::press(dialog, DID_OK);
    });
    DialogDriver::command(browser.frame, defineHeaderCommand);
    EXPECT_EQ(driver.unexpected(), 0u);
    EXPECT_EQ(before, "Line 1023");
    EXPECT_EQ(same, "=== Area: Games ===");
    EXPECT_EQ(after, "after the header");

    // The alias keeps the 0-based inclusive range 4..8 and the same-line choice, the last one made
    // before OK.
    const CAreaHeader stored = browser.alias.AreaHdr();
    EXPECT_EQ(stored.StartCol(), 4);
    EXPECT_EQ(stored.EndCol(), 8);
    EXPECT_EQ(stored.TitleLine(), 0);
    EXPECT_EQ(StdString(stored.HeaderText()), "Area:");
    // The frame must also get an alias-changed message carrying this alias's address in parameter
    // 1.
    bool told = false;
    for (const FrameMessages::Message& message : browser.frameMessages.messages)
        told = told || (message.id == CBrowserWindow::aliasChangedId
                        && message.parameter1 == reinterpret_cast<unsigned long>(&browser.alias));
    EXPECT_TRUE(told);
}

TEST(AreaHdrDlg, CancelledCommandLeavesTheAliasAlone)
{
    BrowserFixture browser(NumberedLines(20), 10, 40);
    CAreaHeader original;
    original.SetHeaderText("Area");
    browser.alias.SetAreaHdr(original);

    DialogDriver driver;
    driver.answerDialog([](IFrameWindow& dialog) {
        SpinTo(dialog, CAreaHdrDlg::startColId, 3);
        DialogDriver::press(dialog, DID_CANCEL);
    });
    DialogDriver::command(browser.frame, defineHeaderCommand);
    EXPECT_EQ(driver.unexpected(), 0u);
    EXPECT_EQ(StdString(browser.alias.AreaHdr().HeaderText()), "Area");
    // Cancel posts no alias-changed message at all.
    for (const FrameMessages::Message& message : browser.frameMessages.messages)
        EXPECT_NE(message.id, CBrowserWindow::aliasChangedId);
}
