/*
 * Tests CBrowserColorsDlg by running it modally with DialogDriver answering it. The element
 * buttons from 341 on choose which half of which colour pair the palette edits. A mouse pick in
 * the palette changes the dialog's working colours and its samples, and only OK copies them back
 * to the caller's CBrowserColors. The palette cell for colour n is row n/8+1, column n%8+1, and a
 * selection comes back as IPoint(column, row) while pick takes the row first. OK gives 1, and
 * Cancel or closing the window gives 2.
 */
#include "BrowserColorsDlg.h"

#include "HelpWindow.h"

#include "ColorExpectations.h"
#include "DialogDriver.h"
#include "IFrameWindow.h"
#include "IHelpWindow.h"
#include "IStaticText.h"
#include "MouseClick.h"
#include "ValueSet.h"
#include "ValueSetWidget.h"
#include "WindowMessages.h"


#include <gtest/gtest.h>

#include <functional>

namespace {

using Pair = CBrowserColors::Pair;

// Every pair away from its default, so that a pair written from the wrong
// place shows.
CBrowserColors callerColors()
{
    CBrowserColors colors;
    // The first colour of each pair is the background and the second the foreground. So Text is
    // yellow on dark blue, as the samples in the first test show.
    colors.SetTextColor(IColor::darkBlue, IColor::yellow)
        .SetCursorColor(IColor::cyan, IColor::darkRed)
        .SetBlockColor(IColor::darkGray, IColor::white)
        .SetHilitColor(IColor::pink, IColor::blue)
        .SetHilitCsrColor(IColor::brown, IColor::green)
        .SetAreaHdrColor(IColor::black, IColor::paleGray)
        .SetSelectedColor(IColor::darkCyan, IColor::red)
        .SetFileNameColor(IColor::darkPink, IColor::darkGreen);
    return colors;
}

ValueSetWidget* palette(const IWindow& dialog)
{
    // qobject_cast yields null if the palette control is not a ValueSetWidget.
    return qobject_cast<ValueSetWidget*>(DialogDriver::control(dialog, CBrowserColorsDlg::paletteId));
}

IPoint paletteSelection(const IWindow& dialog)
{
    // The wrappers take a non-const window, hence the const_cast. The selection comes back as
    // (column, row), both counted from 1.
    return CValueSet(CBrowserColorsDlg::paletteId, const_cast<IWindow*>(&dialog)).selection();
}

// Picks a palette cell with the mouse.
void pick(const IWindow& dialog, int row, int column)
{
    ValueSetWidget* widget = palette(dialog);
    // Clicking the centre of the cell makes the pick through the widget's own mouse handling, as a
    // user's would.
    click(widget, widget->cellRect(row, column).center());
}

IColor sampleForeground(const IWindow& dialog, unsigned long id)
{
    return IStaticText(id, const_cast<IWindow*>(&dialog)).foregroundColor();
}

IColor sampleBackground(const IWindow& dialog, unsigned long id)
{
    return IStaticText(id, const_cast<IWindow*>(&dialog)).backgroundColor();
}

// Runs the dialog on colours with the driver answering it; returns the result.
unsigned long run(CBrowserColors& colors, std::function<void(IFrameWindow&)> answer)
{
    // Each run builds a new owner and dialog, so only the caller's colours carry over from one run
    // to the next.
    IFrameWindow owner(4712);
    CBrowserColorsDlg dialog(&colors, &owner, 0);
    DialogDriver driver;
    // The answer runs while the dialog is shown and must close it, by a button or WM_CLOSE, for
    // showModally to return.
    driver.answerDialog(std::move(answer));
    unsigned long result = dialog.showModally();
    // These checks make sure that no other dialog appeared and that every queued answer was used.
    EXPECT_EQ(driver.unexpected(), 0u);
    EXPECT_EQ(driver.pendingAnswers(), 0u);
    return result;
}

}  // namespace

TEST(BrowserColorsDlg, OpensOnTheTextForegroundWithSamplesInThePairsColours)
{
    CBrowserColors colors = callerColors();
    run(colors, [](IFrameWindow& dialog) {
        EXPECT_EQ(dialog.id(), CBrowserColorsDlg::dialogId);
        EXPECT_TRUE(DialogDriver::isChecked(dialog, 341));
        // Yellow is colour 6, so column 6 % 8 + 1 = 7 on row 1.
        EXPECT_EQ(paletteSelection(dialog), IPoint(7, 1)) << "yellow, colour 6";
        struct Sample {
            unsigned long id;
            IColor foreground;
            IColor background;
        } samples[] = {
            {351, IColor(255, 255, 0), IColor(0, 0, 170)},     // Text
            {355, IColor(128, 0, 0), IColor(0, 255, 255)},     // Cursor
            {352, IColor(0, 146, 0), IColor(170, 0, 170)},     // FileName
            {353, IColor(204, 204, 204), IColor(0, 0, 0)},     // AreaHdr
            {354, IColor(255, 0, 0), IColor(0, 146, 170)},     // Selected
            {396, IColor(255, 255, 255), IColor(131, 131, 131)},  // Block
        };
        for (const Sample& s : samples) {
            SCOPED_TRACE(s.id);
            EXPECT_EQ(sampleForeground(dialog, s.id), s.foreground);
            EXPECT_EQ(sampleBackground(dialog, s.id), s.background);
        }
        DialogDriver::press(dialog, DID_CANCEL);
    });
}

TEST(BrowserColorsDlg, EveryColourNumberAndItsPaletteCellAgreeBothWays)
{
    CBrowserColors colors = callerColors();
    unsigned long result = run(colors, [](IFrameWindow& dialog) {
        // For example, n = 10 is dark red at row 2, column 3. Checking the background button and
        // then the foreground button again makes the palette reload the stored number, which
        // checks the mapping in the other direction.
        for (int n = 0; n < 16; ++n) {
            SCOPED_TRACE(n);
            int row = n / 8 + 1;
            int column = n % 8 + 1;
            pick(dialog, row, column);
            EXPECT_EQ(sampleForeground(dialog, 351), IColor(static_cast<IColor::Color>(n)));
            // Away to another element and back: the palette shows the stored number.
            DialogDriver::setChecked(dialog, 342);
            DialogDriver::setChecked(dialog, 341);
            EXPECT_EQ(paletteSelection(dialog), IPoint(column, row));
        }
        DialogDriver::press(dialog, DID_OK);
    });
    EXPECT_EQ(result, 1u);
    // The last pick, n = 15, is pale gray. Only the Text foreground was edited, so the background
    // keeps its dark blue.
    EXPECT_EQ(colors.TextColor(), (Pair{IColor::darkBlue, IColor::paleGray}));
}

TEST(BrowserColorsDlg, APickChangesOnlyTheHalfOfTheCurrentElement)
{
    CBrowserColors colors = callerColors();
    unsigned long result = run(colors, [&](IFrameWindow& dialog) {
        DialogDriver::setChecked(dialog, 342);
        // Dark blue is colour 9: row 9/8+1 = 2, column 9%8+1 = 2.
        EXPECT_EQ(paletteSelection(dialog), IPoint(2, 2)) << "the Text background, dark blue";
        pick(dialog, 2, 3);
        EXPECT_EQ(sampleBackground(dialog, 351), IColor(128, 0, 0)) << "dark red behind the text";
        EXPECT_EQ(sampleForeground(dialog, 351), IColor(255, 255, 0));
        // Picks change only the dialog's working copy. The caller's set is written when OK is
        // pressed.
        EXPECT_EQ(colors.TextColor(), (Pair{IColor::darkBlue, IColor::yellow})) << "the caller's set waits for OK";
        DialogDriver::press(dialog, DID_OK);
    });
    EXPECT_EQ(result, 1u);
    CBrowserColors expected = callerColors();
    expected.SetTextColor(IColor::darkRed, IColor::yellow);
    ExpectSameColors(colors, expected);
}

TEST(BrowserColorsDlg, EachElementButtonShowsItsOwnColour)
{
    struct Case {
        unsigned long button;
        // Each expected cell comes from callerColors. For example, the Cursor foreground is dark
        // red, colour 10, which is column 3 of row 2.
        IPoint cell;
    } cases[] = {
        {343, IPoint(3, 2)},  // Cursor foreground, dark red
        {344, IPoint(6, 1)},  // Cursor background, cyan
        {345, IPoint(5, 2)},  // FileName foreground, dark green
        {346, IPoint(4, 2)},  // FileName background, dark pink
        {347, IPoint(8, 2)},  // AreaHdr foreground, pale gray
        {348, IPoint(8, 1)},  // AreaHdr background, black
        {349, IPoint(3, 1)},  // Selected foreground, red
        {350, IPoint(6, 2)},  // Selected background, dark cyan
        {394, IPoint(1, 1)},  // Block foreground, white
        {395, IPoint(1, 2)},  // Block background, dark gray
    };
    CBrowserColors colors = callerColors();
    run(colors, [&](IFrameWindow& dialog) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            DialogDriver::setChecked(dialog, c.button);
            EXPECT_EQ(paletteSelection(dialog), c.cell);
        }
        DialogDriver::press(dialog, DID_CANCEL);
    });
}

TEST(BrowserColorsDlg, OnlyOkWritesTheCallersSet)
{
    struct Case {
        const char* reason;
        bool pressDefault;
        unsigned long button;
        unsigned long result;
        CBrowserColors expected;
    } cases[] = {
        {"Default then Cancel", true, DID_CANCEL, 2, callerColors()},
        {"Default then OK: all eight pairs", true, DID_OK, 1, CBrowserColors()},
        {"OK alone writes back what came in", false, DID_OK, 1, callerColors()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        CBrowserColors colors = callerColors();
        unsigned long result = run(colors, [&](IFrameWindow& dialog) {
            if (c.pressDefault) {
                DialogDriver::setChecked(dialog, 350);
                DialogDriver::press(dialog, CBrowserColorsDlg::defaultId);
                EXPECT_TRUE(DialogDriver::isChecked(dialog, 341)) << "Default starts over on the Text foreground";
                // The default Text pair is black (colour 7, cell 8,1) on white.
                EXPECT_EQ(paletteSelection(dialog), IPoint(8, 1)) << "black, the default Text foreground";
                EXPECT_EQ(sampleBackground(dialog, 351), IColor(255, 255, 255));
            }
            DialogDriver::press(dialog, c.button);
        });
        EXPECT_EQ(result, c.result);
        ExpectSameColors(colors, c.expected);
    }
}

TEST(BrowserColorsDlg, ClosingTheWindowIsCancel)
{
    CBrowserColors colors = callerColors();
    unsigned long result = run(colors, [](IFrameWindow& dialog) {
        DialogDriver::setChecked(dialog, 341);
        pick(dialog, 1, 1);
        // Closing the window also throws away the pick made just before it.
        dialog.sendEvent(WM_CLOSE);
    });
    EXPECT_EQ(result, 2u);
    ExpectSameColors(colors, callerColors());
}

TEST(BrowserColorsDlg, EveryOpeningStartsOnTheTextForeground)
{
    CBrowserColors colors = callerColors();
    run(colors, [](IFrameWindow& dialog) {
        // This first run ends on the Selected background, 350, so the second run shows whether
        // that choice carries over to a new opening.
        DialogDriver::setChecked(dialog, 350);
        DialogDriver::press(dialog, DID_OK);
    });
    run(colors, [](IFrameWindow& dialog) {
        EXPECT_TRUE(DialogDriver::isChecked(dialog, 341));
        EXPECT_FALSE(DialogDriver::isChecked(dialog, 350));
        EXPECT_EQ(paletteSelection(dialog), IPoint(7, 1));
        DialogDriver::press(dialog, DID_CANCEL);
    });
}

TEST(BrowserColorsDlg, AColourNumberBeyondTheSixteenOpensOnBlack)
{
    // Alias lines and settings keep a colour in a byte; a damaged one must not
    // keep the dialog from opening.
    CBrowserColors colors = callerColors();
    // 200 lies beyond the sixteen palette colours.
    colors.SetTextColor(IColor::white, static_cast<IColor::Color>(200));
    unsigned long result = run(colors, [](IFrameWindow& dialog) {
        // The out-of-range foreground is shown on the black cell and painted black.
        EXPECT_EQ(paletteSelection(dialog), IPoint(8, 1));
        EXPECT_EQ(sampleForeground(dialog, 351), IColor(0, 0, 0)) << "as the browser paints it";
        pick(dialog, 1, 2);
        DialogDriver::press(dialog, DID_OK);
    });
    EXPECT_EQ(result, 1u);
    // The pick at row 1, column 2 is colour 1, blue, and it replaces only the damaged foreground.
    EXPECT_EQ(colors.TextColor(), (Pair{IColor::white, IColor::blue}));
}

TEST(BrowserColorsDlg, OnlyTheElementButtonsChooseWhatThePaletteEdits)
{
    CBrowserColors colors = callerColors();
    unsigned long result = run(colors, [](IFrameWindow& frame) {
        auto& dialog = dynamic_cast<CBrowserColorsDlg&>(frame);
        DialogDriver::setChecked(dialog, 344);
        // Row 1, column 3 is pink and row 2, column 5 is dark green. The later pick is the one the
        // palette keeps.
        pick(dialog, 1, 3);
        pick(dialog, 2, 5);
        EXPECT_TRUE(DialogDriver::isChecked(dialog, 344)) << "picks leave the element alone";
        EXPECT_EQ(paletteSelection(dialog), IPoint(5, 2));

        // A selection of any other control (as if the palette or a sample
        // field had sent one) keeps the element and its colour in the palette.
        for (unsigned long other : {CBrowserColorsDlg::paletteId, 351ul}) {
            SCOPED_TRACE(other);
            // OnSelect is called directly with a click event from the palette and from sample 351.
            // It returns false for both and changes neither the checked element nor the palette
            // selection.
            IControlEvent event(IEvent(dialog.handle(), WM_CONTROL,
                                       IEventData(static_cast<unsigned short>(other), BN_CLICKED)));
            EXPECT_FALSE(dialog.OnSelect(event));
            EXPECT_EQ(paletteSelection(dialog), IPoint(5, 2));
        }
        // The pick still goes to the Cursor background (344), so the expected Cursor pair is blue
        // on dark red.
        pick(dialog, 1, 2);
        DialogDriver::press(dialog, DID_OK);
    });
    EXPECT_EQ(result, 1u);
    CBrowserColors expected = callerColors();
    expected.SetCursorColor(IColor::blue, IColor::darkRed);
    ExpectSameColors(colors, expected);
}

TEST(BrowserColorsDlg, HelpShowsItsPanelInTheOwnersHelpWindow)
{
    CBrowserColors colors = callerColors();
    IFrameWindow owner(4716);
    {
        // While the owner has a CHelpWindow, the dialog finds that help window through
        // IHelpWindow::helpWindow, and WM_HELP opens the dialog's panel in it.
        CHelpWindow help(&owner, 1);
        CBrowserColorsDlg dialog(&colors, &owner, 0);
        EXPECT_EQ(IHelpWindow::helpWindow(&dialog), help.helpWindow());
        dialog.sendEvent(WM_HELP);
        EXPECT_EQ(help.helpWindow()->shownPanel(), CBrowserColorsDlg::helpPanelId);
        help.helpWindow()->hide();
    }
    CBrowserColorsDlg dialog(&colors, &owner, 0);
    // Once that help window has gone out of scope, a new dialog finds none, and WM_HELP must leave
    // the dialog as it is.
    EXPECT_EQ(IHelpWindow::helpWindow(&dialog), nullptr);
    dialog.sendEvent(WM_HELP);  // nothing to show it in, and nothing happens
}
