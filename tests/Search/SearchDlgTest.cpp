/*
 * Drives CSearchDlg as a user would and checks what it shows from a CSearchInfo and what it writes
 * back. Edit registers an answer with DialogDriver that runs when the modal dialog appears, acts
 * on its controls and presses OK or Cancel, then checks that no other dialog showed and the answer
 * was used. The tests cover term compaction, the combination mode, the error count and expression
 * flag set by the matching buttons, the option flags, and that Cancel keeps everything. A last
 * test sends a help request to both search dialogs.
 */
#include "SearchDlg.h"

#include "DialogDriver.h"
#include "HelpWindow.h"
#include "ListLines.h"
#include "SearchProgressDlg.h"
#include "WindowMessages.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The controls' ids as the tests use them; termField lists the five term fields in slot order.
constexpr unsigned long termField[] = {108, 109, 110, 111, 112};
constexpr unsigned long andBox = 114;
constexpr unsigned long orBox = 115;
constexpr unsigned long nandBox = 116;
constexpr unsigned long norBox = 117;
constexpr unsigned long andNotBox = 118;
constexpr unsigned long ignoreCaseBox = 113;
constexpr unsigned long entireTextBox = 337;
constexpr unsigned long fileNamesBox = 373;
constexpr unsigned long fullItemsBox = 374;
constexpr unsigned long regularExpressionButton = 101;
constexpr unsigned long approximateButton = 284;
constexpr unsigned long plainButton = 285;

// Shows the dialog on info modally; act plays the user, then presses the
// button (1 OK, 2 Cancel). Returns the dialog's result.
unsigned long Edit(CSearchInfo& info, const std::function<void(IFrameWindow&)>& act, unsigned long button = 1)
{
    CSearchDlg dialog(nullptr, &info);
    DialogDriver driver;
    // Registered before showModally, which returns only when the pressed button closes the dialog.
    driver.answerDialog([&](IFrameWindow& shown) {
        act(shown);
        DialogDriver::press(shown, button);
    });
    const unsigned long result = dialog.showModally();
    // No dialog showed that the driver had no answer for, and the registered answer was used.
    EXPECT_EQ(driver.unexpected(), 0u);
    EXPECT_EQ(driver.pendingAnswers(), 0u);
    return result;
}

void Clear(IFrameWindow& dialog)
{
    // Empties every term field, so only the text a test types afterwards counts.
    for (unsigned long id : termField)
        DialogDriver::setText(dialog, id, "");
}

TEST(SearchDlg, StoresTheTypedTermsAtTheFront)
{
    CSearchInfo info;
    // Slots 0 and 4 are filled; after OK the second and fourth fields' texts move to slots 0 and 1
    // and the rest are emptied.
    info.SetTerm(0, "old").SetTerm(4, "older");
    EXPECT_EQ(Edit(info, [](IFrameWindow& dialog) {
                  Clear(dialog);
                  DialogDriver::setText(dialog, 109, "modem");
                  DialogDriver::setText(dialog, 111, "  ");
              }),
              1u);
    EXPECT_EQ(info.Term(0), IString("modem"));
    EXPECT_EQ(info.Term(1), IString("  ")) << "blanks count as a term";
    for (int slot = 2; slot < CSearchInfo::termCount; ++slot)
        EXPECT_EQ(info.Term(slot), IString("")) << slot;
}

TEST(SearchDlg, AllFieldsEmptyLeavesTheFirstSlotEmpty)
{
    CSearchInfo info;
    info.SetTerm(0, "old");
    // With every field empty, OK leaves all slots empty, including slot 0 that held old.
    Edit(info, Clear);
    for (int slot = 0; slot < CSearchInfo::termCount; ++slot)
        EXPECT_EQ(info.Term(slot), IString("")) << slot;
}

TEST(SearchDlg, ShowsTheRequestAndSelectsTheFirstTerm)
{
    CSearchInfo info;
    info.SetTerm(0, "alpha").SetTerm(1, "beta").SetOp(CSearchInfo::opNOR).SetErrors(3).SetFlags(
        CSearchInfo::fileNames | CSearchInfo::fullItems);
    Edit(info, [](IFrameWindow& dialog) {
        EXPECT_EQ(DialogDriver::text(dialog, 108), IString("alpha"));
        EXPECT_EQ(DialogDriver::text(dialog, 109), IString("beta"));
        EXPECT_EQ(DialogDriver::text(dialog, 110), IString(""));
        for (unsigned long id : {andBox, orBox, nandBox, andNotBox})
            EXPECT_FALSE(DialogDriver::isChecked(dialog, id)) << id;
        EXPECT_TRUE(DialogDriver::isChecked(dialog, norBox));
        EXPECT_TRUE(DialogDriver::isChecked(dialog, approximateButton)) << "errors 3 is approximate";
        EXPECT_FALSE(DialogDriver::isChecked(dialog, ignoreCaseBox));
        EXPECT_FALSE(DialogDriver::isChecked(dialog, entireTextBox));
        EXPECT_TRUE(DialogDriver::isChecked(dialog, fileNamesBox));
        EXPECT_TRUE(DialogDriver::isChecked(dialog, fullItemsBox));
        auto* first = qobject_cast<QLineEdit*>(DialogDriver::control(dialog, 108));
        // The first term field has the focus with its whole text selected.
        EXPECT_EQ(QApplication::focusWidget(), first);
        EXPECT_EQ(first->selectedText(), QString("alpha"));
    });
    EXPECT_EQ(info.Errors(), 2) << "OK turns any error count into two";
    EXPECT_EQ(info.Op(), CSearchInfo::opNOR);
    EXPECT_EQ(info.Flags(), CSearchInfo::fileNames | CSearchInfo::fullItems);
}

TEST(SearchDlg, TheMatchingButtonSetsErrorsAndTheExpressionFlag)
{
    struct Case {
        unsigned long button;
        int errors;
        int expressionFlag;
    } cases[] = {
        {approximateButton, 2, 0},
        {regularExpressionButton, 0, CSearchInfo::useRegExpr},
        {plainButton, 0, 0},
    };
    for (const Case& c : cases) {
        CSearchInfo info;
        // Each case starts from errors 1 with both useRegExpr and ignoreCase; approximate stores
        // errors 2 and drops useRegExpr, regular expression stores 0 and keeps it, plain stores 0
        // and drops it, and ignoreCase survives all three.
        info.SetTerm(0, "x").SetErrors(1).SetFlags(CSearchInfo::useRegExpr | CSearchInfo::ignoreCase);
        Edit(info, [&](IFrameWindow& dialog) { DialogDriver::setChecked(dialog, c.button); });
        EXPECT_EQ(info.Errors(), c.errors) << c.button;
        EXPECT_EQ(info.Flags(), c.expressionFlag | CSearchInfo::ignoreCase) << c.button;
    }
}

TEST(SearchDlg, ExpressionFlagShowsBeforeErrors)
{
    CSearchInfo info;
    // With useRegExpr and errors 2 the expression button is checked, so the flag wins; Cancel
    // leaves info as it was for the next load.
    info.SetErrors(2).SetFlags(CSearchInfo::useRegExpr);
    Edit(info, [](IFrameWindow& dialog) {
        EXPECT_TRUE(DialogDriver::isChecked(dialog, regularExpressionButton));
    }, 2);
    info.SetErrors(0).SetFlags(0);
    Edit(info, [](IFrameWindow& dialog) { EXPECT_TRUE(DialogDriver::isChecked(dialog, plainButton)); }, 2);
}

TEST(SearchDlg, OptionBoxesSetTheirFlags)
{
    CSearchInfo info;
    Edit(info, [](IFrameWindow& dialog) {
        // Unchecking ignoreCase clears its flag, so the result holds only the two boxes checked.
        DialogDriver::setChecked(dialog, ignoreCaseBox, false);
        DialogDriver::setChecked(dialog, entireTextBox);
        DialogDriver::setChecked(dialog, fileNamesBox);
    });
    EXPECT_EQ(info.Flags(), CSearchInfo::searchEntireText | CSearchInfo::fileNames);
}

TEST(SearchDlg, SoundexGoesOnOkAndStaysOnCancel)
{
    CSearchInfo info;
    info.SetFlags(CSearchInfo::useSoundex | CSearchInfo::ignoreCase);
    // Cancel keeps useSoundex; OK afterwards drops it while ignoreCase stays.
    Edit(info, [](IFrameWindow&) {}, 2);
    EXPECT_EQ(info.Flags(), CSearchInfo::useSoundex | CSearchInfo::ignoreCase);
    Edit(info, [](IFrameWindow&) {});
    EXPECT_EQ(info.Flags(), CSearchInfo::ignoreCase);
}

TEST(SearchDlg, CancelKeepsEveryMember)
{
    CSearchInfo info;
    info.SetTerm(0, "a").SetTerm(1, "b").SetOp(CSearchInfo::opANDNOT).SetErrors(5).SetFlags(
        CSearchInfo::useSoundex | CSearchInfo::fullItems);
    // Every control is changed before Cancel, yet the dialog returns 2 and no member changes, not
    // even the error count 5.
    EXPECT_EQ(Edit(info, [](IFrameWindow& dialog) {
                  Clear(dialog);
                  DialogDriver::setText(dialog, 110, "new");
                  DialogDriver::setChecked(dialog, andBox);
                  DialogDriver::setChecked(dialog, regularExpressionButton);
                  DialogDriver::setChecked(dialog, entireTextBox);
              }, 2),
              2u);
    EXPECT_EQ(info.Term(0), IString("a"));
    EXPECT_EQ(info.Term(1), IString("b"));
    EXPECT_EQ(info.Term(2), IString(""));
    EXPECT_EQ(info.Op(), CSearchInfo::opANDNOT);
    EXPECT_EQ(info.Errors(), 5);
    EXPECT_EQ(info.Flags(), CSearchInfo::useSoundex | CSearchInfo::fullItems);
}

TEST(SearchDlg, CombinationBoxesReadInTheirOrder)
{
    // The boxes are read in a fixed order and the last checked one wins: with OR cleared and both
    // ANDNOT and NAND checked the mode is ANDNOT; with none checked the previous mode, even an
    // unknown 9, stays.
    struct Case {
        unsigned char before;
        std::vector<std::pair<unsigned long, bool>> boxes;
        unsigned char after;
        const char* why;
    } cases[] = {
        {CSearchInfo::opNAND, {{andBox, true}}, CSearchInfo::opNAND, "NAND is read after AND"},
        {CSearchInfo::opOR, {{orBox, false}, {andNotBox, true}, {nandBox, true}}, CSearchInfo::opANDNOT,
         "ANDNOT is read last"},
        {CSearchInfo::opAND, {{andBox, false}, {norBox, true}}, CSearchInfo::opNOR, "one box"},
        {CSearchInfo::opNAND, {{nandBox, false}}, CSearchInfo::opNAND, "none keeps the mode"},
        {9, {}, 9, "an unknown mode selects none and stays"},
    };
    for (const Case& c : cases) {
        CSearchInfo info;
        info.SetOp(c.before);
        Edit(info, [&](IFrameWindow& dialog) {
            // Only a case starting from NAND checks that its box shows checked on load.
            if (c.before == CSearchInfo::opNAND) {
                EXPECT_TRUE(DialogDriver::isChecked(dialog, nandBox)) << c.why;
            }
            for (const auto& [box, checked] : c.boxes)
                DialogDriver::setChecked(dialog, box, checked);
        });
        EXPECT_EQ(info.Op(), c.after) << c.why;
    }
}

}  // namespace

namespace {

// Both search dialogs show their own panel in the help of the browser that
// opened them.
TEST(SearchDialogsHelp, AHelpRequestShowsTheDialogsPanel)
{
    IFrameWindow browser(153);
    CHelpWindow help(&browser, 1);
    // Builds an answer that sends WM_HELP to the shown dialog, records the panel the help window
    // then shows, hides that window and cancels.
    const auto askHelp = [&](unsigned long* panel) {
        return [&help, panel](IFrameWindow& shown) {
            shown.sendEvent(WM_HELP);
            *panel = help.helpWindow()->shownPanel();
            help.helpWindow()->hide();
            DialogDriver::press(shown, DID_CANCEL);
        };
    };

    unsigned long searchPanel = 0;
    CSearchInfo info;
    CSearchDlg search(&browser, &info);
    DialogDriver driver;
    driver.answerDialog(askHelp(&searchPanel));
    search.showModally();
    EXPECT_EQ(searchPanel, 10011u);

    unsigned long progressPanel = 0;
    // 100000 lines at 100 microseconds each keep the search running, about ten seconds, while the
    // answer asks for help and cancels.
    ListLines lines(std::vector<std::string>(100000, "line"));
    lines.SetDelay(std::chrono::microseconds(100));
    long line = 0;
    info.SetTerm(0, "modem");
    CSearchProgressDlg progress(info, &lines, &line, &browser, 0);
    driver.answerDialog(askHelp(&progressPanel));
    // Cancel ends the search with result 2, and its help panel differs from the search dialog's.
    EXPECT_EQ(progress.showModally(), 2u);
    EXPECT_EQ(progressPanel, 10021u);
}

}  // namespace
