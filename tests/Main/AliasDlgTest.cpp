/*
 * Tests the alias edit dialog CAliasDlg by playing a user through DialogDriver. The fixture writes
 * a small nodelist before each test. Its run() shows the dialog modally and calls a test callback
 * once the dialog is active. It answers the queued message boxes in order, then reports the
 * closing button, the box texts and titles, and how many windows or answers went unmatched. The
 * tests cover the initial display, what OK stores, the order of input checks and where the focus
 * lands, number and address parsing, and how a list name is shortened. They also cover the
 * guessing of an address from a list name, the lookup button and browsing through a file dialog.
 * Expected message texts are loaded from the resource library by id rather than spelled out.
 */
#include "AliasDlg.h"

#include "NodelistSettings.h"

#include "DialogDriver.h"
#include "FileDialogAnswer.h"

#include "CodePage437.h"
#include "IApplication.h"
#include "Netmail.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

// Control ids of the dialog's fields, check boxes, combo boxes and buttons, looked up through
// DialogDriver::control, so each must equal the id the dialog gives that control.
constexpr unsigned long addressField = 227;
constexpr unsigned long systemField = 120;
constexpr unsigned long sysopField = 121;
constexpr unsigned long cityField = 122;
constexpr unsigned long commentField = 123;
constexpr unsigned long listNameField = 124;
constexpr unsigned long pktPwdField = 125;
constexpr unsigned long phoneField = 126;
constexpr unsigned long newFilePatternField = 363;
constexpr unsigned long maxReqSizeField = 375;
constexpr unsigned long maxReqCountField = 376;
constexpr unsigned long arcFileField = 377;
constexpr unsigned long crashBox = 104;
constexpr unsigned long holdBox = 103;
constexpr unsigned long killBox = 290;
constexpr unsigned long directBox = 106;
constexpr unsigned long immediateBox = 105;
constexpr unsigned long secInboundBox = 228;
constexpr unsigned long secOutboundBox = 229;
constexpr unsigned long maxBpsBox = 230;
constexpr unsigned long phoneZoneBox = 316;
constexpr unsigned long browseButton = 231;
constexpr unsigned long lookupButton = 232;

// Loads a resource string, so a test compares a message box against whatever text the resources
// hold for that id.
IString Text(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

// qobject_cast yields null when the control is not a QLineEdit, and callers dereference the
// result, so only ids of line edits may be passed.
QLineEdit* Field(const IWindow& dialog, unsigned long id)
{
    return qobject_cast<QLineEdit*>(DialogDriver::control(dialog, id));
}

// Null for a control that is not a QComboBox; used for the speed and region boxes only.
QComboBox* Combo(const IWindow& dialog, unsigned long id)
{
    return qobject_cast<QComboBox*>(DialogDriver::control(dialog, id));
}

// The id of the control that has the focus in the dialog, or gets it when
// the dialog is active again; 0 for none of the fields.
unsigned long FocusedControl(const IWindow& dialog)
{
    QWidget* focus = dialog.widget()->focusWidget();
    // Only these controls are checked, so a focus on a check box, a button or the region box
    // yields 0, as does no focus at all.
    for (unsigned long id : {addressField, systemField, sysopField, cityField, commentField, listNameField,
                             pktPwdField, phoneField, newFilePatternField, maxReqSizeField, maxReqCountField,
                             arcFileField, maxBpsBox}) {
        QWidget* control = DialogDriver::control(dialog, id);
        // The ancestor test lets a focus on a child widget count for its control, as with the line
        // edit inside an editable combo box such as the speed box.
        if (focus && (focus == control || control->isAncestorOf(focus)))
            return id;
    }
    return 0;
}

// The four fields that the nodelist fills.
struct NodeFields {
    // Compared member by member in ExpectNodeFields, so every differing field gives its own
    // failure message.
    IString address, system, sysop, city, phone;
};

// The braced initializer fills the members in declaration order, so the reads must follow the
// order address, system, sysop, city, phone.
NodeFields NodeFieldsOf(const IWindow& dialog)
{
    return {DialogDriver::text(dialog, addressField), DialogDriver::text(dialog, systemField),
            DialogDriver::text(dialog, sysopField), DialogDriver::text(dialog, cityField),
            DialogDriver::text(dialog, phoneField)};
}

void ExpectNodeFields(const NodeFields& shown, const NodeFields& expected)
{
    EXPECT_EQ(shown.address, expected.address);
    EXPECT_EQ(shown.system, expected.system);
    EXPECT_EQ(shown.sysop, expected.sysop);
    EXPECT_EQ(shown.city, expected.city);
    EXPECT_EQ(shown.phone, expected.phone);
}

// What the fixture's nodelist holds for its first node. The nodelist entries give the city before
// the sysop, while NodeFields puts the sysop first.
const NodeFields listerBbs{"2:2480/1234", "Lister BBS", "Hans Meier", "Hamburg", "49-40-1234"};

// An alias with every field set, none of them to its default.
CAlias FullAlias()
{
    CAlias alias;
    CAreaHeader header;
    CBrowserColors colors;
    // Each setter returns the alias, so the calls chain. No value is a default, so a comparison of
    // AsLine notices any field the dialog drops or resets.
    alias.SetFidoAddr(CFidoAddr("2:2480/77.3"))
        .SetSystem("Sieben Sieben")
        .SetSysop(Cp437("Jürgen Jäger"))
        .SetCity(Cp437("Lübeck"))
        .SetComment("Nur nachts")
        .SetPhone("49-451-77")
        .SetPktPwd("GEHEIM")
        .SetListName("SIEBEN.ZIP")
        .SetArcFile("FILES.TXT")
        .SetNewFilePattern("^NEU")
        .SetBookmarkFileName("/tmp/lists/1.BKM")
        .SetAreasFileName("/tmp/lists/2.LST")
        .SetFontName("Helv")
        .SetFontWidth(8)
        .SetFontHeight(16)
        .SetFlags(CAlias::useSecInbound | CAlias::useSecOutbound)
        .SetNetAttr(CNetmail::pvt | CNetmail::loc | CNetmail::freq | CNetmail::crash | CNetmail::kill)
        .SetNetFlags(CNetmail::immediate)
        .SetMinBPS(9600)
        .SetMaxBPS(28800)
        .SetMaxReqSize(3 * 1024)
        .SetMaxReqCount(12)
        .SetPhoneZone(2)
        .SetLoginDelay(5)
        .SetBrowserRect(IRectangle(10, 20, 300, 400))
        .SetAreaHdr(header)
        .SetBrowserColors(colors);
    return alias;
}

// Each test starts from the nodelist the constructor writes, and may rewrite it or the own
// addresses through the inherited NodelistSettings.
class AliasDlgTest : public testing::Test, protected NodelistSettings {
protected:
    AliasDlgTest()
    {
        // The first node backs listerBbs. The second has the net and node of FullAlias's address
        // without its point.
        writeNodelist({{"2:2480/1234", "Lister BBS", "Hamburg", "Hans Meier", "49-40-1234", "CM"},
                       {"2:2480/77", "Sieben Sieben", "Kiel", "Sven Sieben", "49-431-77", "MO"}});
    }

    struct Outcome {
        // The id of the button that closed the dialog; the tests press 1 for OK and 2 for Cancel
        // and expect the same number back.
        unsigned long result;
        std::vector<IString> boxes;   // texts of the message boxes, in order
        std::vector<IString> titles;  // and their titles
        size_t unexpected;            // modal windows nobody expected
    };

    // Shows the dialog on alias modally; act plays the user while it is
    // shown, answers answer the message boxes that follow, in order.
    Outcome run(CAlias& alias, const std::function<void(IFrameWindow&)>& act,
                const std::vector<IMessageBox::Response>& answers = {})
    {
        // The dialog edits the alias in place, so a test can inspect the caller's alias after run
        // returns.
        CAliasDlg dialog(nullptr, &alias);
        DialogDriver driver;
        // The callback runs while the dialog is shown modally. Activating it and processing events
        // first gives it the keyboard focus that FocusedControl and the focus-out completion
        // depend on.
        driver.answerDialog([act](IFrameWindow& shown) {
            shown.activate();
            QApplication::setActiveWindow(shown.widget());
            DialogDriver::processEvents();
            act(shown);
        });
        // Answers must be queued before showModally, because every message box appears while it
        // runs.
        for (IMessageBox::Response answer : answers)
            driver.answerMessageBox(answer);
        // showModally blocks until the dialog closes; everything the act callback does happens
        // inside this call.
        Outcome outcome{dialog.showModally(), {}, {}, 0};
        // Only message boxes are recorded, keeping their texts and titles at the same index; other
        // windows the driver saw are left out.
        for (const DialogDriver::Seen& seen : driver.seen()) {
            if (seen.isMessageBox) {
                outcome.boxes.push_back(seen.text);
                outcome.titles.push_back(seen.title);
            }
        }
        // A queued answer that no box consumed counts as unexpected too, so expecting 0 also
        // proves that every expected box appeared.
        outcome.unexpected = driver.unexpected() + driver.pendingAnswers();
        return outcome;
    }
};

TEST_F(AliasDlgTest, ShowsEveryFieldOfTheAlias)
{
    CAlias alias = FullAlias();
    // 1500 bytes is shown as 1: the field counts whole kilobytes and drops the remainder.
    alias.SetMaxReqSize(1500);
    CAliasDlg dialog(nullptr, &alias);
    EXPECT_EQ(dialog.id(), 12u);
    struct Shown {
        unsigned long id;
        IString text;
        unsigned long limit;
    };
    const Shown fields[] = {
        {addressField, "2:2480/77.3", 0},
        {systemField, "Sieben Sieben", 60},
        {sysopField, Cp437("Jürgen Jäger"), 60},
        {cityField, Cp437("Lübeck"), 60},
        {commentField, "Nur nachts", 80},
        {listNameField, "SIEBEN.ZIP", 260},
        {pktPwdField, "GEHEIM", 12},
        {phoneField, "49-451-77", 60},
        {newFilePatternField, "^NEU", 80},
        {maxReqSizeField, "1", 12},  // 1500 bytes: whole kilobytes
        {maxReqCountField, "12", 5},
        {arcFileField, "FILES.TXT", 260},
    };
    for (const Shown& f : fields) {
        SCOPED_TRACE(f.id);
        EXPECT_EQ(DialogDriver::text(dialog, f.id), f.text);
        // A limit of 0 in the table marks the address field, which keeps QLineEdit's default
        // maximum length of 32767.
        EXPECT_EQ(Field(dialog, f.id)->maxLength(), f.limit ? static_cast<int>(f.limit) : 32767);
    }
    // FullAlias sets crash and kill in the netmail attributes, immediate in the netmail flags and
    // both secure flags; hold and direct are not set, so their boxes stay clear.
    for (unsigned long id : {crashBox, killBox, immediateBox, secInboundBox, secOutboundBox})
        EXPECT_TRUE(DialogDriver::isChecked(dialog, id)) << id;
    for (unsigned long id : {holdBox, directBox})
        EXPECT_FALSE(DialogDriver::isChecked(dialog, id)) << id;
    // 28800 is shown as the text and selected as the sixth entry of the speed list.
    EXPECT_EQ(DialogDriver::text(dialog, maxBpsBox), "28800");
    EXPECT_EQ(Combo(dialog, maxBpsBox)->currentIndex(), 5);
    // The region list holds three entries; FullAlias's phone zone 2 selects the third.
    QComboBox* regions = Combo(dialog, phoneZoneBox);
    ASSERT_EQ(regions->count(), 3);
    EXPECT_EQ(regions->itemText(0), "Ort");
    EXPECT_EQ(regions->currentIndex(), 2);

    // The dialog opens centred on the desktop, with integer division rounding each offset down.
    const ISize desktop = IWindow::desktopWindow()->size();
    EXPECT_EQ(dialog.position(), IPoint((desktop.width() - dialog.size().width()) / 2,
                                        (desktop.height() - dialog.size().height()) / 2));
}

TEST_F(AliasDlgTest, ThePacketPasswordIsNeverShown)
{
    CAlias alias = FullAlias();
    CAliasDlg dialog(nullptr, &alias);
    // Shown and with events processed, so the widget is laid out before the grab and the checks
    // below.
    dialog.show();
    DialogDriver::processEvents();
    // Only when the environment names a directory is a picture of the shown dialog saved there.
    if (const char* dir = std::getenv("VESK_SCREENSHOT_DIR"))
        dialog.widget()->grab().save(QString("%1/alias-dialog.png").arg(dir));
    QLineEdit* password = Field(dialog, pktPwdField);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->text(), "GEHEIM");
    // text() still holds the password for OK to store; only displayText() is masked.
    EXPECT_FALSE(password->displayText().contains("GEHEIM"));
    // The masked text cannot be copied out of the field either.
    password->selectAll();
    // In Password echo mode QLineEdit::copy does not put the text on the clipboard, so the check
    // below holds whatever the clipboard held before.
    password->copy();
    EXPECT_NE(QApplication::clipboard()->text(), "GEHEIM");
}

// OK stores every field as it was shown; the netmail words and the alias
// flags are built anew from the check boxes, and the request size counts in
// whole kilobytes.
TEST_F(AliasDlgTest, OkKeepsWhatWasNotChanged)
{
    // before changes FullAlias ahead of showing it; after turns a copy of that into what OK should
    // store.
    struct Case {
        const char* why;
        std::function<void(CAlias&)> before;
        std::function<void(CAlias&)> after;
    };
    // In the second case, usePrimaryAka, fatt and locked have no check box and must be dropped,
    // while hold and direct have boxes and survive. pvt, loc and freq appear without having been
    // set. A region of 7 has no entry among the three, so OK stores index 0. A speed missing from
    // the list, or none at all, is stored unchanged.
    const Case cases[] = {
        {"every field as it was", [](CAlias&) {}, [](CAlias&) {}},
        {"bits without a check box are cleared, the request attributes always set",
         [](CAlias& a) {
             a.SetFlags(CAlias::usePrimaryAka | CAlias::useSecInbound)
                 .SetNetAttr(CNetmail::hold | CNetmail::fatt)
                 .SetNetFlags(CNetmail::direct | CNetmail::locked);
         },
         [](CAlias& a) {
             a.SetFlags(CAlias::useSecInbound)
                 .SetNetAttr(CNetmail::pvt | CNetmail::loc | CNetmail::freq | CNetmail::hold)
                 .SetNetFlags(CNetmail::direct);
         }},
        {"a request size in bytes becomes whole kilobytes", [](CAlias& a) { a.SetMaxReqSize(1500); },
         [](CAlias& a) { a.SetMaxReqSize(1024); }},
        {"a region the settings lack becomes the first", [](CAlias& a) { a.SetPhoneZone(7); },
         [](CAlias& a) { a.SetPhoneZone(0); }},
        {"a speed the list lacks is kept", [](CAlias& a) { a.SetMaxBPS(33600); }, [](CAlias&) {}},
        {"no speed", [](CAlias& a) { a.SetMaxBPS(0); }, [](CAlias&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CAlias alias = FullAlias();
        c.before(alias);
        // expected is copied after before ran, so after only needs to state what differs from the
        // shown alias.
        CAlias expected = alias;
        c.after(expected);
        const Outcome outcome = run(alias, [](IFrameWindow& dialog) { DialogDriver::press(dialog, 1); });
        EXPECT_EQ(outcome.result, 1u);
        EXPECT_EQ(outcome.unexpected, 0u);
        // AsLine holds every stored field, so one comparison covers the whole alias.
        EXPECT_EQ(alias.AsLine(), expected.AsLine());
    }
}

TEST_F(AliasDlgTest, InputIsCheckedInOrderWithTheFocusOnTheFirstFault)
{
    struct Case {
        const char* why;
        bool ownAddress;
        const char* address;
        const char* listName;
        const char* system;
        const char* size;
        const char* count;
        const char* bps;
        unsigned long message;
        unsigned long focus;
    };
    // message is the resource id of the one box expected and focus the control that should hold
    // the focus after it. Fields not under test get valid values, so each case meets one fault,
    // and the earlier cases show which check comes first. A size of 2097152 kilobytes is
    // 2147483648 bytes, one past INT32_MAX; -2097153 goes 1024 below INT32_MIN. A count of 32768
    // is one past int16_t's maximum. 70000 exceeds 65535.
    const Case cases[] = {
        {"zone 0 comes first", false, "1234", "", "", "0", "0", "", 5042, addressField},
        {"an empty field without an own address is zone 0", false, "", "X.LST", "X", "0", "0", "", 5042,
         addressField},
        {"an address number beyond 16 bits", true, "70000:99999/123456.7", "X.LST", "X", "0", "0", "", 5101,
         addressField},
        {"a negative one as well", true, "2:-1/5", "X.LST", "X", "0", "0", "", 5101, addressField},
        {"then the list name", true, "2:2480/5", "", "", "0", "0", "", 5044, listNameField},
        {"then the system name", true, "5", "X.LST", "", "0", "0", "", 5043, systemField},
        {"a request size whose bytes overflow", true, "5", "X.LST", "X", "2097152", "0", "", 5101,
         maxReqSizeField},
        {"a negative one as well", true, "5", "X.LST", "X", "-2097153", "0", "", 5101, maxReqSizeField},
        {"a count beyond 16 bits", true, "5", "X.LST", "X", "1", "32768", "", 5101, maxReqCountField},
        {"a speed beyond 32 bits", true, "5", "X.LST", "X", "1", "1", "3000000000", 5101, maxBpsBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Without an own address, nothing completes a bare or empty address, so it stays in zone
        // 0.
        setOwnAddresses(c.ownAddress ? std::vector<const char*>{"2:2480/100"} : std::vector<const char*>{});
        CAlias alias;
        const IString before = alias.AsLine();
        unsigned long focus = 0;
        const Outcome outcome = run(
            alias,
            [&](IFrameWindow& dialog) {
                DialogDriver::setText(dialog, addressField, c.address);
                DialogDriver::setText(dialog, listNameField, c.listName);
                DialogDriver::setText(dialog, systemField, c.system);
                DialogDriver::setText(dialog, maxReqSizeField, c.size);
                DialogDriver::setText(dialog, maxReqCountField, c.count);
                DialogDriver::setText(dialog, maxBpsBox, c.bps);
                DialogDriver::press(dialog, 1);
                // Events are processed so the focus move that follows the answered message box has
                // taken effect before it is read.
                DialogDriver::processEvents();
                focus = FocusedControl(dialog);
                // A refused OK leaves the dialog open, so Cancel closes it and the result is 2.
                EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
                DialogDriver::press(dialog, 2);
            },
            {IMessageBox::ok});
        EXPECT_EQ(outcome.result, 2u);
        EXPECT_EQ(outcome.unexpected, 0u);
        EXPECT_EQ(outcome.boxes, std::vector<IString>{Text(c.message)});
        // Every refusal shares one title resource, whatever the fault.
        EXPECT_EQ(outcome.titles, std::vector<IString>{Text(5041)});
        EXPECT_EQ(focus, c.focus);
        // The alias is unchanged: a refused OK writes nothing, and Cancel writes nothing either.
        EXPECT_EQ(alias.AsLine(), before);
    }
}

TEST_F(AliasDlgTest, NumbersAndAddressesAreReadAsTyped)
{
    struct Case {
        const char* why;
        const char* address;
        const char* size;
        const char* count;
        const char* expectedAddress;
        int32_t expectedSize;
        int16_t expectedCount;
    };
    // Sizes are typed in kilobytes and stored in bytes: 2097151 × 1024 = 2147482624 still fits
    // int32_t, and -2097152 × 1024 is exactly INT32_MIN. Leading blanks are skipped and parsing
    // stops at the first non-digit, so " 12kB" gives 12288 bytes and "viel" gives 0. The default
    // own address lies in net 2480 of zone 2, so "1234" completes to node 1234 there and an empty
    // field to node 0.
    const Case cases[] = {
        {"the largest numbers that fit", "2:2480/5", "2097151", "32767", "2:2480/5", 2097151 * 1024, 32767},
        {"the smallest", "2:2480/5", "-2097152", "-9999", "2:2480/5", INT32_MIN, -9999},
        {"empty fields are 0", "2:2480/5", "", "", "2:2480/5", 0, 0},
        {"a number ends at the first other character", "2:2480/5", " 12kB", "3 Dateien", "2:2480/5", 12 * 1024,
         3},
        {"text that is no number is 0", "2:2480/5", "viel", "x1", "2:2480/5", 0, 0},
        {"a node number is completed from the own address", "1234", "0", "0", "2:2480/1234", 0, 0},
        {"an empty address is the own net's host", "", "0", "0", "2:2480/0", 0, 0},
        {"the largest address numbers", "65535:65535/65535.65535", "0", "0", "65535:65535/65535.65535", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CAlias alias;
        // A system and a list name are set because OK refuses either when empty, as the previous
        // test shows.
        alias.SetSystem("X").SetListName("X.LST");
        const Outcome outcome = run(alias, [&](IFrameWindow& dialog) {
            DialogDriver::setText(dialog, addressField, c.address);
            DialogDriver::setText(dialog, maxReqSizeField, c.size);
            DialogDriver::setText(dialog, maxReqCountField, c.count);
            DialogDriver::press(dialog, 1);
        });
        EXPECT_EQ(outcome.result, 1u);
        EXPECT_EQ(outcome.unexpected, 0u);
        EXPECT_STREQ(alias.FidoAddr().AsString(), c.expectedAddress);
        EXPECT_EQ(alias.MaxReqSize(), c.expectedSize);
        EXPECT_EQ(alias.MaxReqCount(), c.expectedCount);
    }
}

TEST_F(AliasDlgTest, LeavingTheAddressFieldCompletesIt)
{
    CAlias alias;
    IString shown;
    run(alias, [&](IFrameWindow& dialog) {
        // The address field gets the focus first, so moving it to the system field is a real
        // focus-out, which is what completes the text.
        Field(dialog, addressField)->setFocus();
        DialogDriver::processEvents();
        DialogDriver::setText(dialog, addressField, "1234");
        Field(dialog, systemField)->setFocus();
        DialogDriver::processEvents();
        // Read before Cancel, since the dialog and its fields are gone once run returns.
        shown = DialogDriver::text(dialog, addressField);
        DialogDriver::press(dialog, 2);
    });
    EXPECT_EQ(shown, "2:2480/1234");
}

// A file dropped on the alias list opens the dialog with its full name: a
// list in the list directory is kept by its name there, and a name of eight
// digits gives the address, whose node data the nodelist fills in.
TEST_F(AliasDlgTest, ANumberedListDroppedInTheListDirectoryGivesItsNode)
{
    CAlias alias;
    // A full path, as a file dropped on the alias list arrives.
    alias.SetListName((listDir() + "24801234.LST").c_str());
    const Outcome outcome = run(alias, [](IFrameWindow& dialog) {
        // Already while shown, the name is cut to its part inside the list directory, and its
        // eight digits have given the node whose data the nodelist supplies.
        EXPECT_EQ(DialogDriver::text(dialog, listNameField), "24801234.LST");
        ExpectNodeFields(NodeFieldsOf(dialog), listerBbs);
        DialogDriver::press(dialog, 1);
    });
    EXPECT_EQ(outcome.result, 1u);
    EXPECT_EQ(outcome.unexpected, 0u);
    // OK stores the shortened name and the node data found in the nodelist.
    EXPECT_EQ(alias.ListName(), "24801234.LST");
    EXPECT_STREQ(alias.FidoAddr().AsString(), "2:2480/1234");
    EXPECT_EQ(alias.System(), "Lister BBS");
    EXPECT_EQ(alias.Sysop(), "Hans Meier");
    EXPECT_EQ(alias.City(), "Hamburg");
    EXPECT_EQ(alias.Phone(), "49-40-1234");
}

TEST_F(AliasDlgTest, AListNameIsKeptRelativeToTheListDirectoryOnlyWhenItLiesThere)
{
    // A copy of the list directory with its last component upper-cased, to show the comparison
    // ignores case. It relies on the path ending in "Lists/"; otherwise rfind returns npos and
    // replace throws.
    std::string upper = listDir();
    upper.replace(upper.rfind("Lists/"), 6, "LISTS/");
    struct Case {
        const char* why;
        std::string name;
        std::string shown;
    };
    // Only a file directly inside the list directory loses its directory part; anything else is
    // shown as given.
    const Case cases[] = {
        {"in the list directory", listDir() + "NODE.LST", "NODE.LST"},
        {"the directory's name in other case", upper + "NODE.LST", "NODE.LST"},
        {"further down keeps its full name", listDir() + "old/NODE.LST", listDir() + "old/NODE.LST"},
        {"elsewhere", dir.dir() + "NODE.LST", dir.dir() + "NODE.LST"},
        {"a bare name", "NODE.LST", "NODE.LST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CAlias alias;
        alias.SetListName(c.name.c_str());
        // The name is shaped while the dialog is built, so no modal run is needed.
        CAliasDlg dialog(nullptr, &alias);
        EXPECT_EQ(DialogDriver::text(dialog, listNameField), c.shown.c_str());
    }
}

// Which addresses a list name stands for, tried in turn until the nodelist
// knows one.
TEST_F(AliasDlgTest, TheAddressIsGuessedFromTheListName)
{
    struct Case {
        const char* why;
        std::vector<const char*> own;
        std::vector<const char*> listed;
        const char* listName;
        const char* found;  // "": nothing
    };
    // For 24801234 with own zone 2, the tries run 2:2480/1234, 2:480/1234, 2:4801/234, then
    // 2:248/1234. A case lists its wanted try together with a later one, so finding the earlier
    // proves the order. "24801234.LST.ZIP" loses only ".ZIP" and leaves a name that is no number,
    // so nothing is found.
    const Case cases[] = {
        {"net and node of four digits", {"2:2480/100"}, {"2:2480/1234", "2:480/1234"}, "24801234.LST", "2:2480/1234"},
        {"then a zone digit and a net of three", {"2:2480/100"}, {"2:480/1234", "2:4801/234"}, "24801234.LST",
         "2:480/1234"},
        {"then a zone digit, a net of four and a node of three", {"2:2480/100"}, {"2:4801/234", "2:248/1234"},
         "24801234.LST", "2:4801/234"},
        {"last a net of three and the rest, in the zone of the name", {"1:1/1"}, {"2:248/1234"}, "24801234.LST",
         "2:248/1234"},
        {"the first try takes the own zone", {"1:1/1"}, {"1:2480/1234", "2:480/1234"}, "24801234.LST",
         "1:2480/1234"},
        {"net and node around an underscore", {"2:2480/100"}, {"2:2480/77"}, "2480_77.LST", "2:2480/77"},
        {"or a hyphen", {"2:2480/100"}, {"2:2480/77"}, "2480-77.ZIP", "2:2480/77"},
        {"then a net of three, the node of what follows", {"2:2480/100"}, {"2:248/0"}, "2480_77.LST", "2:248/0"},
        {"no separator: a net of three and the rest", {"2:2480/100"}, {"2:123/4567"}, "1234567.LST", "2:123/4567"},
        {"the directory is no part of the name", {"2:2480/100"}, {"2:2480/1234"}, "/x.y/24801234.LST",
         "2:2480/1234"},
        {"only the last extension goes", {"2:2480/100"}, {"2:2480/1234"}, "24801234.LST.ZIP", ""},
        {"the own point is dropped", {"2:2480/100.5"}, {"2:2480/1234"}, "24801234", "2:2480/1234"},
        {"a listed node the name does not give", {"2:2480/100"}, {"2:2480/1"}, "FILES.LST", ""},
        {"no own address: only the name's zone", {}, {"2:480/1234"}, "24801234.LST", "2:480/1234"},
        {"no own address and no zone in the name", {}, {"2:2480/77"}, "2480_77.LST", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        setOwnAddresses(c.own);
        std::vector<ListedNode> nodes;
        // Each node's system name is made from its address, so the system field shows which node
        // the guess found.
        for (const char* address : c.listed)
            nodes.push_back({address, std::string("System ") + address, "Stadt", "Sysop", "49-1", "CM"});
        writeNodelist(nodes);
        CAlias alias;
        alias.SetListName(c.listName);
        CAliasDlg dialog(nullptr, &alias);
        // An empty address field means no guess succeeded, and then the system field stays empty
        // too.
        EXPECT_EQ(DialogDriver::text(dialog, addressField), c.found);
        EXPECT_EQ(DialogDriver::text(dialog, systemField), *c.found ? (std::string("System ") + c.found).c_str() : "");
    }
}

TEST_F(AliasDlgTest, AnAddressThatIsThereIsNotGuessed)
{
    CAlias alias;
    // A set address wins over the list name's digits, and the system name is not replaced from the
    // nodelist.
    alias.SetFidoAddr(CFidoAddr("2:2480/77")).SetSystem("Eigener Name").SetListName("24801234.LST");
    CAliasDlg dialog(nullptr, &alias);
    EXPECT_EQ(DialogDriver::text(dialog, addressField), "2:2480/77");
    EXPECT_EQ(DialogDriver::text(dialog, systemField), "Eigener Name");
}

TEST_F(AliasDlgTest, TheLookupButtonFillsTheNodeDataOrSaysTheNodeIsNotListed)
{
    struct Case {
        const char* why;
        bool ownAddress;
        bool nodelist;
        const char* typed;
        std::vector<IString> boxes;
        NodeFields expected;
    };
    // A hit fills the node data but leaves the address field as typed, so "1234" stays while the
    // data is that of the completed node. 70000 would be 4464 if cut to 16 bits, so refusing it
    // keeps another node from being found.
    const Case cases[] = {
        {"a listed node, typed in part", true, true, "1234", {},
         {"1234", "Lister BBS", "Hans Meier", "Hamburg", "49-40-1234"}},
        {"a node the nodelist lacks", true, true, "2:2480/5", {Text(5040)}, {"2:2480/5", "Mein Name", "Ich", "Hier", "0"}},
        // The message box only borrows the keyboard: the field keeps the text as typed.
        {"zone 0 is never listed", false, true, "1234", {Text(5040)}, {"1234", "Mein Name", "Ich", "Hier", "0"}},
        {"no nodelist: nothing happens", true, false, "1234", {}, {"1234", "Mein Name", "Ich", "Hier", "0"}},
        {"a number out of range is refused, not looked up as another node", true, true, "2:2480/70000", {Text(5101)},
         {"2:2480/70000", "Mein Name", "Ich", "Hier", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        setOwnAddresses(c.ownAddress ? std::vector<const char*>{"2:2480/100"} : std::vector<const char*>{});
        // The nodelist path is put back after each run, so the following cases have the nodelist
        // again; an empty path means no nodelist.
        const IString savedPath = config.NodelistPath();
        if (!c.nodelist)
            config.SetNodelistPath("");
        CAlias alias;
        alias.SetSystem("Mein Name").SetSysop("Ich").SetCity("Hier").SetPhone("0").SetListName("X.LST");
        const IString before = alias.AsLine();
        NodeFields shown;
        bool open = false;
        const Outcome outcome = run(
            alias,
            [&](IFrameWindow& dialog) {
                DialogDriver::setText(dialog, addressField, c.typed);
                DialogDriver::press(dialog, lookupButton);
                DialogDriver::processEvents();
                shown = NodeFieldsOf(dialog);
                open = dialog.isVisible();
                DialogDriver::press(dialog, 2);
            },
            std::vector<IMessageBox::Response>(c.boxes.size(), IMessageBox::ok));
        config.SetNodelistPath(savedPath);
        EXPECT_EQ(outcome.boxes, c.boxes);
        EXPECT_EQ(outcome.unexpected, 0u);
        ExpectNodeFields(shown, c.expected);
        // Lookup never closes the dialog, whatever it finds.
        EXPECT_TRUE(open);
        EXPECT_EQ(outcome.result, 2u);
        EXPECT_EQ(alias.AsLine(), before) << "Cancel keeps the alias";
    }
}

TEST_F(AliasDlgTest, BrowsingChoosesTheListInTheListDirectory)
{
    // A real file, so the file dialog has one to choose.
    dir.write("Lists/24801234.LST", "x");
    CAlias alias;
    IString title, directory, filter;
    // The file dialog's title, start directory and filters are captured before the file is chosen.
    answerFileDialog([&](QFileDialog* fileDialog) {
        title = fileDialog->windowTitle().toUtf8().constData();
        // Canonical paths on both sides keep links or relative parts from spoiling the comparison.
        directory = QDir(fileDialog->directory()).canonicalPath().toUtf8().constData();
        filter = fileDialog->nameFilters().join(";").toUtf8().constData();
        chooseFile(fileDialog, QString::fromStdString(listDir() + "24801234.LST"));
    });
    NodeFields shown;
    IString listName;
    const Outcome outcome = run(alias, [&](IFrameWindow& dialog) {
        DialogDriver::press(dialog, browseButton);
        DialogDriver::processEvents();
        listName = DialogDriver::text(dialog, listNameField);
        shown = NodeFieldsOf(dialog);
        DialogDriver::press(dialog, 2);
    });
    EXPECT_EQ(outcome.unexpected, 0u);
    // The title resource is in code page 437 while Qt gives UTF-8, so the expected text is
    // converted.
    EXPECT_EQ(title, FromCp437ToUtf8(Text(5016)).c_str());
    EXPECT_EQ(directory, std::filesystem::canonical(dir / "Lists").c_str());
    EXPECT_EQ(filter, "*");
    EXPECT_EQ(listName, "24801234.LST");
    // A numbered list chosen this way fills the node data just as a dropped one does.
    ExpectNodeFields(shown, listerBbs);
}

TEST_F(AliasDlgTest, ANameTheCodePageCannotHoldIsRefused)
{
    // The name holds letters that code page 437 lacks.
    dir.write("Lists/Łódź.LST", "x");
    CAlias alias;
    alias.SetListName("ALT.LST").SetFidoAddr(CFidoAddr("2:2480/77"));
    answerFileDialog([&](QFileDialog* fileDialog) {
        chooseFile(fileDialog, QString::fromStdString(listDir() + "Łódź.LST"));
    });
    IString listName;
    const Outcome outcome = run(
        alias,
        [&](IFrameWindow& dialog) {
            DialogDriver::press(dialog, browseButton);
            DialogDriver::processEvents();
            listName = DialogDriver::text(dialog, listNameField);
            DialogDriver::press(dialog, 2);
        },
        {IMessageBox::ok});
    EXPECT_EQ(outcome.unexpected, 0u);
    EXPECT_EQ(outcome.boxes, std::vector<IString>{Text(5102)});
    // The refused choice leaves the earlier list name in the field.
    EXPECT_EQ(listName, "ALT.LST");
}

TEST_F(AliasDlgTest, CancellingTheFileDialogChangesNothing)
{
    CAlias alias;
    alias.SetListName("ALT.LST");
    // reject() closes the file dialog as its Cancel button would.
    answerFileDialog([](QFileDialog* fileDialog) { static_cast<QDialog*>(fileDialog)->reject(); });
    IString listName;
    run(alias, [&](IFrameWindow& dialog) {
        DialogDriver::press(dialog, browseButton);
        DialogDriver::processEvents();
        listName = DialogDriver::text(dialog, listNameField);
        DialogDriver::press(dialog, 2);
    });
    EXPECT_EQ(listName, "ALT.LST");
}

}  // namespace
