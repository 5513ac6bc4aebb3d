// The request item dialog on real widgets: what it shows, what OK stores
// (every text without white space at its ends, the TIC area's name rather
// than its description), what it refuses with which message and where the
// focus goes then, and Cancel.

#include "DialogDriver.h"

#include "Config.h"
#include "IApplication.h"
#include "RequestItemDlg.h"
#include "WindowMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Dlg = CRequestItemDlg;

// Loads a string resource by id from the application's library, so the expected messages come from
// the same ids the dialog uses.
IString Text(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

std::string Str(const IString& s)
{
    // Copies by length, so each string is compared whole and not only up to its first zero byte.
    return std::string(static_cast<const char*>(s), s.length());
}

// Every member of an item, to compare items whole.
std::string Dump(const CRequestItem& item)
{
    // Joins all six fields with bars, so that one string comparison shows any field that changed.
    return Str(item.FileName()) + "|" + std::to_string(item.FileSize()) + "|" + Str(item.Description()) + "|"
           + Str(item.ReplaceName()) + "|" + Str(item.Password()) + "|" + Str(item.TicArea());
}

// An item with every field set, its TIC area being one of the two the fixture configures. The
// refusal and Cancel tests check that it comes back unchanged.
CRequestItem FullItem()
{
    CRequestItem item;
    item.SetFileName("NODELIST.Z12")
        .SetFileSize(123456)
        .SetDescription("Weekly nodelist")
        .SetReplaceName("NODELIST.Z05")
        .SetPassword("SECRET")
        .SetTicArea("NODEDIFF");
    return item;
}

// Returns the id of the control that holds the focus, counting a child such as the line edit
// inside an editable combo box as its control. Returns 0 when the focus is elsewhere or on no
// widget.
unsigned long FocusedControl(const IWindow& dialog)
{
    QWidget* focus = dialog.widget()->focusWidget();
    for (unsigned long id : {Dlg::nameId, Dlg::sizeId, Dlg::descriptionId, Dlg::replaceNameId, Dlg::passwordId,
                             Dlg::ticAreaId}) {
        QWidget* control = DialogDriver::control(dialog, id);
        if (focus && (focus == control || control->isAncestorOf(focus)))
            return id;
    }
    return 0;
}

// result is what showModally returns, which the tests expect to be 1 for OK and 2 for Cancel.
// boxes and titles list the message boxes in the order they were shown. unexpected adds the
// windows nobody answered to the answers left unused.
struct Outcome {
    unsigned long result;
    std::vector<IString> boxes;
    std::vector<IString> titles;
    size_t unexpected;
};

// Saves the whole configuration, replaces the TIC areas with two known ones and restores the saved
// copy in the destructor. Tests that change the areas therefore leave nothing behind for later
// tests.
class RequestItemDlgTest : public testing::Test {
protected:
    RequestItemDlgTest() : m_saved(config)
    {
        // removeAll first, so only these two areas exist whatever the settings held before.
        config.TicArea().removeAll();
        config.TicArea().add(CTicArea("NODEDIFF", "Nodelist differences"));
        config.TicArea().add(CTicArea("AGNFILES", "German net files"));
    }
    ~RequestItemDlgTest() override { config = m_saved; }

    // Shows the dialog on the item modally, runs act on it and records the
    // message boxes answered with OK.
    static Outcome run(CRequestItem& item, const std::function<void(IFrameWindow&)>& act, int messageBoxes = 0)
    {
        // The dialog works on the caller's item through the pointer, so a change made by OK shows
        // up in item after the call.
        Dlg dialog(&item, nullptr);
        DialogDriver driver;
        // The answer activates the dialog and processes events before act runs, so focus changes
        // and typed keys reach its controls as they would for a user.
        driver.answerDialog([act](IFrameWindow& shown) {
            shown.activate();
            QApplication::setActiveWindow(shown.widget());
            DialogDriver::processEvents();
            act(shown);
        });
        // One OK answer for each expected box. A box beyond them, or an answer never used, is
        // counted in unexpected.
        for (int box = 0; box < messageBoxes; ++box)
            driver.answerMessageBox(IMessageBox::ok);
        // showModally returns only after act has closed the dialog. seen then lists the dialog as
        // well as the boxes, and only the boxes are kept.
        Outcome outcome{dialog.showModally(), {}, {}, 0};
        for (const DialogDriver::Seen& seen : driver.seen()) {
            if (seen.isMessageBox) {
                outcome.boxes.push_back(seen.text);
                outcome.titles.push_back(seen.title);
            }
        }
        outcome.unexpected = driver.unexpected() + driver.pendingAnswers();
        return outcome;
    }

private:
    CConfig m_saved;
};

}  // namespace

// Shows the dialog without a modal loop so its fields can be read directly. Each field holds the
// item's value, the size in decimal, the password is masked, and the name has the focus.
TEST_F(RequestItemDlgTest, ShowsTheItemWithThePasswordHiddenAndTheFocusOnTheName)
{
    CRequestItem item = FullItem();
    Dlg dialog(&item, nullptr);
    EXPECT_EQ(dialog.id(), Dlg::dialogId);
    dialog.show();
    dialog.activate();
    QApplication::setActiveWindow(dialog.widget());
    DialogDriver::processEvents();
    // When the environment variable names a directory, a picture of the shown dialog is saved
    // there; otherwise nothing is written.
    if (const char* dir = std::getenv("VESK_SCREENSHOT_DIR"))
        dialog.widget()->grab().save(QString("%1/request-item-dialog.png").arg(dir));

    EXPECT_EQ(DialogDriver::text(dialog, Dlg::nameId), "NODELIST.Z12");
    EXPECT_EQ(DialogDriver::text(dialog, Dlg::sizeId), "123456");
    EXPECT_EQ(DialogDriver::text(dialog, Dlg::descriptionId), "Weekly nodelist");
    EXPECT_EQ(DialogDriver::text(dialog, Dlg::replaceNameId), "NODELIST.Z05");
    EXPECT_EQ(DialogDriver::text(dialog, Dlg::passwordId), "SECRET");
    EXPECT_EQ(DialogDriver::text(dialog, Dlg::ticAreaId), "NODEDIFF");
    auto* password = qobject_cast<QLineEdit*>(DialogDriver::control(dialog, Dlg::passwordId));
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(password->displayText().contains("SECRET"));
    EXPECT_EQ(FocusedControl(dialog), Dlg::nameId);
}

// White space is cut only at the ends, so the description keeps its double blanks and the password
// keeps its inner blank.
TEST_F(RequestItemDlgTest, OkStoresEveryFieldWithoutWhiteSpaceAtItsEnds)
{
    CRequestItem item;
    const Outcome outcome = run(item, [](IFrameWindow& dialog) {
        DialogDriver::setText(dialog, Dlg::nameId, "  FILE.ZIP  ");
        DialogDriver::setText(dialog, Dlg::sizeId, " 4711 ");
        DialogDriver::setText(dialog, Dlg::descriptionId, "\n  a  tool,  two blanks inside \n");
        DialogDriver::setText(dialog, Dlg::replaceNameId, " OLD.ZIP ");
        DialogDriver::setText(dialog, Dlg::passwordId, " pass word ");
        DialogDriver::setText(dialog, Dlg::ticAreaId, "  MYAREA  ");
        DialogDriver::press(dialog, DID_OK);
    });
    EXPECT_EQ(outcome.result, 1u);
    EXPECT_TRUE(outcome.boxes.empty());
    EXPECT_EQ(outcome.unexpected, 0u);
    EXPECT_EQ(Dump(item), "FILE.ZIP|4711|a  tool,  two blanks inside|OLD.ZIP|pass word|MYAREA");
}

TEST_F(RequestItemDlgTest, ADescriptionTypedOnSeveralLinesBecomesOneLine)
{
    // A line break would keep the whole request from being written.
    CRequestItem item;
    item.SetFileName("LIST.ZIP");
    const Outcome outcome = run(item, [](IFrameWindow& dialog) {
        // Line breaks, together with the blanks and empty lines around them, become a single
        // blank.
        DialogDriver::setText(dialog, Dlg::descriptionId, "first line  \n\n   second line\r\nthird");
        DialogDriver::press(dialog, DID_OK);
    });
    EXPECT_EQ(outcome.result, 1u);
    EXPECT_EQ(item.Description(), "first line second line third");
}

// Empty or blank input gives 0. A plus sign and leading zeros are read as decimal, and 2147483647
// (2^31 - 1) is the largest size taken, while one more is refused in the next test.
TEST_F(RequestItemDlgTest, SizesThatAreAccepted)
{
    struct Case {
        const char* why;
        const char* typed;
        long size;
    };
    const Case cases[] = {
        {"an empty field is no size", "", 0},
        {"blanks only as well", "   ", 0},
        {"zero", "0", 0},
        {"a plus sign", "+17", 17},
        {"leading zeros", "000123", 123},
        {"the largest size an item holds", "2147483647", 2147483647L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CRequestItem item = FullItem();
        const Outcome outcome = run(item, [&c](IFrameWindow& dialog) {
            DialogDriver::setText(dialog, Dlg::sizeId, c.typed);
            DialogDriver::press(dialog, DID_OK);
        });
        EXPECT_EQ(outcome.result, 1u);
        EXPECT_TRUE(outcome.boxes.empty());
        EXPECT_EQ(item.FileSize(), c.size);
    }
}

// Each case types a name, a size and a replace name, then presses OK. The dialog must stay open,
// show exactly one box with the case's message under the common title, put the focus on the field
// at fault and leave the item as it was. Cancel then closes it with result 2.
TEST_F(RequestItemDlgTest, RefusedInputKeepsTheDialogOpenWithTheFocusOnTheField)
{
    // The too-long message is formatted with the limit 71, and a 72-character name must produce
    // it.
    const IString tooLong = IString::format(Text(5104), 71UL);
    struct Case {
        const char* why;
        std::string name;
        const char* size;
        const char* replaceName;
        IString message;
        unsigned long focus;
    };
    // Path separators, "..", blanks, control bytes and tabs in a name share one message. Signs,
    // letters, units or no digits in a size share another, and sizes above 2147483647 get a third.
    const Case cases[] = {
        {"an empty name", "", "1", "", Text(5044), Dlg::nameId},
        {"a name of blanks", "    ", "1", "", Text(5044), Dlg::nameId},
        {"a directory in the name", "FILES/LIST.ZIP", "1", "", Text(5103), Dlg::nameId},
        {"a DOS directory in the name", "FILES\\LIST.ZIP", "1", "", Text(5103), Dlg::nameId},
        {"the parent directory", "..", "1", "", Text(5103), Dlg::nameId},
        {"two dots inside", "LIST..ZIP", "1", "", Text(5103), Dlg::nameId},
        {"a blank inside would split the name", "MY FILE.ZIP", "1", "", Text(5103), Dlg::nameId},
        {"a control byte", "LIST\x01.ZIP", "1", "", Text(5103), Dlg::nameId},
        {"a tabulator", "LIST\t.ZIP", "1", "", Text(5103), Dlg::nameId},
        {"longer than a netmail subject", std::string(72, 'A'), "1", "", tooLong, Dlg::nameId},
        {"a replaced file in a directory", "LIST.ZIP", "1", "../OLD.ZIP", Text(5103), Dlg::replaceNameId},
        {"a negative size", "LIST.ZIP", "-5", "", Text(5105), Dlg::sizeId},
        {"a size with letters after the digits", "LIST.ZIP", "12abc", "", Text(5105), Dlg::sizeId},
        {"a size in kilobytes", "LIST.ZIP", "12k", "", Text(5105), Dlg::sizeId},
        {"a size that is no number", "LIST.ZIP", "abc", "", Text(5105), Dlg::sizeId},
        {"a plus sign alone", "LIST.ZIP", "+", "", Text(5105), Dlg::sizeId},
        {"a size the item cannot hold", "LIST.ZIP", "2147483648", "", Text(5101), Dlg::sizeId},
        {"a size far beyond", "LIST.ZIP", "99999999999999999999999", "", Text(5101), Dlg::sizeId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CRequestItem item = FullItem();
        const std::string before = Dump(item);
        unsigned long focus = 0;
        bool stayedOpen = false;
        const Outcome outcome = run(
            item,
            [&](IFrameWindow& dialog) {
                DialogDriver::setText(dialog, Dlg::nameId, c.name.c_str());
                DialogDriver::setText(dialog, Dlg::sizeId, c.size);
                DialogDriver::setText(dialog, Dlg::replaceNameId, c.replaceName);
                DialogDriver::press(dialog, DID_OK);
                // Events are processed so that the box is answered and the focus has moved before
                // the focus is read.
                DialogDriver::processEvents();
                focus = FocusedControl(dialog);
                stayedOpen = dialog.isVisible();
                // Cancel closes the dialog that is still open, so showModally returns and the next
                // case can run.
                DialogDriver::press(dialog, DID_CANCEL);
            },
            1);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(outcome.result, 2u);
        EXPECT_EQ(outcome.unexpected, 0u);
        EXPECT_EQ(outcome.boxes, std::vector<IString>{c.message});
        EXPECT_EQ(outcome.titles, std::vector<IString>{Text(5041)});
        EXPECT_EQ(focus, c.focus);
        EXPECT_EQ(Dump(item), before);
    }
}

TEST_F(RequestItemDlgTest, TheLongestNameASubjectHoldsIsAccepted)
{
    CRequestItem item;
    // 71 characters, one fewer than the refused 72, is the longest name accepted.
    const std::string name(71, 'A');
    const Outcome outcome = run(item, [&name](IFrameWindow& dialog) {
        DialogDriver::setText(dialog, Dlg::nameId, name.c_str());
        DialogDriver::press(dialog, DID_OK);
    });
    EXPECT_EQ(outcome.result, 1u);
    EXPECT_EQ(Str(item.FileName()), name);
}

// The list shows descriptions, but picking an entry puts the area's name into the edit field, and
// OK stores that name.
TEST_F(RequestItemDlgTest, TheTicAreaListShowsDescriptionsAndTheItemGetsTheName)
{
    CRequestItem item = FullItem();
    std::vector<std::string> listed;
    IString shown;
    const Outcome outcome = run(item, [&](IFrameWindow& dialog) {
        auto* combo = qobject_cast<QComboBox*>(DialogDriver::control(dialog, Dlg::ticAreaId));
        for (int index = 0; index < combo->count(); ++index)
            listed.push_back(combo->itemText(index).toStdString());
        // Index 0 is AGNFILES, because the entries are sorted by area name.
        DialogDriver::selectItem(dialog, Dlg::ticAreaId, 0);
        shown = DialogDriver::text(dialog, Dlg::ticAreaId);
        DialogDriver::press(dialog, DID_OK);
    });
    // In the settings' order, by area name.
    EXPECT_EQ(listed, (std::vector<std::string>{"German net files", "Nodelist differences"}));
    EXPECT_EQ(shown, "AGNFILES");
    EXPECT_EQ(outcome.result, 1u);
    EXPECT_EQ(item.TicArea(), "AGNFILES");
}

TEST_F(RequestItemDlgTest, PickingTheSameAreaAgainStillShowsItsName)
{
    CRequestItem item;
    item.SetFileName("LIST.ZIP");
    const Outcome outcome = run(item, [](IFrameWindow& dialog) {
        // Index 1 is NODEDIFF; clearing the text afterwards keeps that index current, so the next
        // pick of 1 changes no index.
        DialogDriver::selectItem(dialog, Dlg::ticAreaId, 1);
        DialogDriver::setText(dialog, Dlg::ticAreaId, "");
        // Picking the entry that is already current shows its text again
        // and reports the pick without an index change.
        auto* combo = qobject_cast<QComboBox*>(DialogDriver::control(dialog, Dlg::ticAreaId));
        combo->setEditText(combo->itemText(1));
        emit combo->activated(1);
        DialogDriver::press(dialog, DID_OK);
    });
    EXPECT_EQ(outcome.result, 1u);
    EXPECT_EQ(item.TicArea(), "NODEDIFF");
}

TEST_F(RequestItemDlgTest, WithoutConfiguredAreasATypedNameIsStored)
{
    // The areas are changed after the fixture's setup; the destructor puts the saved settings
    // back.
    config.TicArea().removeAll();
    CRequestItem item;
    item.SetFileName("LIST.ZIP");
    int entries = -1;
    const Outcome outcome = run(item, [&entries](IFrameWindow& dialog) {
        entries = qobject_cast<QComboBox*>(DialogDriver::control(dialog, Dlg::ticAreaId))->count();
        DialogDriver::setText(dialog, Dlg::ticAreaId, " LOCAL ");
        DialogDriver::press(dialog, DID_OK);
    });
    // With no areas the combo box is empty, and the typed text, trimmed, is what the item gets.
    EXPECT_EQ(entries, 0);
    EXPECT_EQ(outcome.result, 1u);
    EXPECT_EQ(item.TicArea(), "LOCAL");
}

TEST_F(RequestItemDlgTest, CancelLeavesTheItemAsItWas)
{
    CRequestItem item = FullItem();
    const std::string before = Dump(item);
    // Every kind of control is changed, a combo pick included, yet Cancel keeps the item as it was
    // and no box appears.
    const Outcome outcome = run(item, [](IFrameWindow& dialog) {
        DialogDriver::setText(dialog, Dlg::nameId, "OTHER.ZIP");
        DialogDriver::setText(dialog, Dlg::sizeId, "1");
        DialogDriver::setText(dialog, Dlg::passwordId, "");
        DialogDriver::selectItem(dialog, Dlg::ticAreaId, 0);
        DialogDriver::press(dialog, DID_CANCEL);
    });
    EXPECT_EQ(outcome.result, 2u);
    EXPECT_TRUE(outcome.boxes.empty());
    EXPECT_EQ(Dump(item), before);
}

TEST_F(RequestItemDlgTest, ATypedAreaNameIsNotCompletedToADescription)
{
    // The area's description starts with its own name FILES, so typing the name could be completed
    // into the description. The item must still get FILES.
    config.TicArea().add(CTicArea("FILES", "FILES of the region"));
    CRequestItem item;
    item.SetFileName("LIST.ZIP");
    const Outcome outcome = run(item, [](IFrameWindow& dialog) {
        auto* combo = qobject_cast<QComboBox*>(DialogDriver::control(dialog, Dlg::ticAreaId));
        combo->setFocus();
        // keyClicks types into the combo box's own line edit, the path a user's typing takes,
        // unlike setText.
        QTest::keyClicks(combo->lineEdit(), "FILES");
        DialogDriver::press(dialog, DID_OK);
    });
    EXPECT_EQ(outcome.result, 1u);
    EXPECT_EQ(item.TicArea(), "FILES");
}
