/*
 * Drives CRequestDlg modally through DialogDriver and checks three things: what its controls show,
 * what OK writes to the outbound or netmail folder, and which message boxes it raises. The fixture
 * builds a nodelist index and data file under nl/, and the tests steer the shared static config
 * (nodelist path, outbound, mailer) per case. run() queues scripted user actions and message-box
 * answers, then reports the result, the box texts and any windows or answers left over. Each test
 * checks whether the RequestMap was emptied, kept or left partly filled, and that the caller's
 * CAlias is never changed.
 */
#include "RequestDlg.h"

#include "CodePage437.h"
#include "DialogDriver.h"
#include "FailingDisk.h"
#include "ForeignLink.h"
#include "HelpWindow.h"
#include "IApplication.h"
#include "IHelpWindow.h"
#include "KeyPress.h"
#include "Netmail.h"
#include "NodelistFixtures.h"
#include "OrdinaryPermissions.h"
#include "PlantedPipe.h"
#include "RequestFixture.h"
#include "WindowMessages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

constexpr unsigned long crashBox = 104;
constexpr unsigned long holdBox = 103;
constexpr unsigned long immediateBox = 105;
constexpr unsigned long directBox = 106;
constexpr unsigned long killBox = 290;
constexpr unsigned long systemText = 120;
constexpr unsigned long sysopField = 121;
constexpr unsigned long cityText = 122;
constexpr unsigned long addressField = 227;
constexpr unsigned long discardButton = 253;

// Loads a string from the application's user resource library, so expected texts follow the
// resources instead of being repeated as literals.
IString Text(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

// The own address 2:2400/100, BinkleyTerm-style requests into out/, and a
// FrontDoor nodelist in nl/ that lists 2:2400/200 and 2:2400/7.
class RequestDlgTest : public RequestFixture {
protected:
    // config is static and outlives each test, so every setting a test relies on is set here again
    // or in the test itself.
    RequestDlgTest()
    {
        setOwnAddresses({"2:2400/100"});
        fixture::RawNodelist raw;
        // Each call returns the record's offset in the raw file, which the index entries below
        // point at; underscores in the data show up as spaces in the dialog, e.g. "Box_of_Files"
        // as "Box of Files".
        const int32_t seven = raw.add("", "7", "Box_of_Files,Berlin,Anna_Alt,49-30-1,9600,CM");
        const int32_t twoHundred = raw.add("", "200", "Door_Box,Kiel,Hein_Bloed,49-431-1,9600,CM");
        fixture::FdxIndex fdx;
        fdx.blocks = {fixture::FdxBlock{-1, {fixture::FdxEntry{2, 2400, 7, 0, seven},
                                             fixture::FdxEntry{2, 2400, 200, 0, twoHundred}}, {}}};
        std::filesystem::create_directory(m_dir / "nl");
        m_dir.write("nl/NODELIST.FDX", fdx.bytes());
        m_dir.write("nl/NODELIST.214", raw.bytes());
        config.SetNodelistType(0);
        config.SetNodelistPath((m_dir.dir() + "nl/").c_str());

        // The alias starts on 2:2400/7 with its own sysop and city, and these are what the
        // controls show until a look-up replaces them.
        alias = aliasFor("2:2400/7");
        alias.SetSysop("Anna Alt").SetCity("Berlin");
        items = mapOf({{"FILES.ZIP"}, {"NEWS.TXT"}});
    }

    static void withoutNodelist() { config.SetNodelistPath(""); }

    // Collected by run() after the modal loop ends, so a test can check all of it without touching
    // the dialog.
    struct Outcome {
        unsigned long result;
        std::vector<IString> boxes;  // texts of the message boxes, in order
        // Counts windows the driver did not expect plus answers that no box used up; zero proves
        // the queued answers matched the boxes exactly.
        size_t unexpected;           // modal windows nobody expected
    };

    // Shows the dialog modally; `act` plays the user, `answers` answer the
    // message boxes that follow, in order.
    Outcome run(const std::function<void(IFrameWindow&)>& act,
                const std::vector<IMessageBox::Response>& answers = {})
    {
        // The dialog gets no owner, and items is passed by address, so tests can see whether the
        // dialog emptied the map.
        CRequestDlg dialog(alias, &items, nullptr);
        DialogDriver driver;
        // The dialog is activated and made Qt's active window before act runs; without that, focus
        // moves and key events in act would not reach its controls.
        driver.answerDialog([act](IFrameWindow& shown) {
            shown.activate();
            QApplication::setActiveWindow(shown.widget());
            DialogDriver::processEvents();
            act(shown);
        });
        for (IMessageBox::Response answer : answers)
            driver.answerMessageBox(answer);
        // showModally only returns once act has pressed a button, so the seen list is complete
        // when it is read.
        Outcome outcome{dialog.showModally(), {}, 0};
        for (const DialogDriver::Seen& seen : driver.seen())
            if (seen.isMessageBox)
                outcome.boxes.push_back(seen.text);
        outcome.unexpected = driver.unexpected() + driver.pendingAnswers();
        return outcome;
    }

    // Walks the map with its cursor from first to last, so the list keeps the map's order and an
    // empty map gives an empty vector.
    static std::vector<std::string> names(const RequestMap& map)
    {
        std::vector<std::string> result;
        RequestMap::Cursor cursor(map);
        for (cursor.setToFirst(); cursor.isValid(); cursor.setToNext())
            result.emplace_back(cursor.element().FileName());
        return result;
    }

    // Removes the log as well, since several tests take its existence as the sign that a request
    // was written.
    void emptyOutbound()
    {
        std::filesystem::remove_all(m_dir / "out");
        std::filesystem::create_directory(m_dir / "out");
        std::filesystem::remove(m_dir / "VESK2.LOG");
    }

    CAlias alias;
    RequestMap items;
};

// qobject_cast gives null if the control is not a QLineEdit, and the helpers below use the result
// without checking.
QLineEdit* Field(const IFrameWindow& dialog, unsigned long id)
{
    return qobject_cast<QLineEdit*>(DialogDriver::control(dialog, id));
}

// Puts the caret into the address field and types text there.
void TypeAddress(const IFrameWindow& dialog, const char* text)
{
    // The field gets focus first, so the later LeaveAddress is a real focus change that the dialog
    // can react to.
    Field(dialog, addressField)->setFocus();
    DialogDriver::processEvents();
    DialogDriver::setText(dialog, addressField, text);
}

// Moves the focus on to the sysop field, as Tab or a click does.
void LeaveAddress(const IFrameWindow& dialog)
{
    Field(dialog, sysopField)->setFocus();
    DialogDriver::processEvents();
}

// Presses Enter with the caret where it is, which the dialog's default OK takes.
void PressEnter(const IFrameWindow& dialog)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Falls back to the dialog widget when no widget has focus, so the key is never sent to null.
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : dialog.widget(), &press);
}

struct Shown {
    IString address, system, sysop, city;
};

// The address field and the three node-data texts, read in one go so a test can compare them
// before and after an action.
Shown Controls(const IFrameWindow& dialog)
{
    return {DialogDriver::text(dialog, addressField), DialogDriver::text(dialog, systemText),
            DialogDriver::text(dialog, sysopField), DialogDriver::text(dialog, cityText)};
}

TEST_F(RequestDlgTest, ShowsTheAliasAndItsNetmailAttributes)
{
    // Crash and kill come from the attributes and immediate from the flags; pvt has no box, and
    // hold and direct must stay unchecked.
    alias.SetNetAttr(CNetmail::crash | CNetmail::kill | CNetmail::pvt).SetNetFlags(CNetmail::immediate);
    CRequestDlg dialog(alias, &items, nullptr);
    EXPECT_EQ(dialog.id(), 20u);
    const Shown shown = Controls(dialog);
    EXPECT_EQ(shown.address, "2:2400/7");
    EXPECT_EQ(shown.system, "Box of Files");
    EXPECT_EQ(shown.sysop, "Anna Alt");
    EXPECT_EQ(shown.city, "Berlin");
    EXPECT_TRUE(DialogDriver::isChecked(dialog, crashBox));
    EXPECT_TRUE(DialogDriver::isChecked(dialog, killBox));
    EXPECT_TRUE(DialogDriver::isChecked(dialog, immediateBox));
    EXPECT_FALSE(DialogDriver::isChecked(dialog, holdBox));
    EXPECT_FALSE(DialogDriver::isChecked(dialog, directBox));

    // The dialog is expected centred on the desktop, with integer halves of the leftover width and
    // height.
    const ISize desktop = IWindow::desktopWindow()->size();
    EXPECT_EQ(dialog.position(), IPoint((desktop.width() - dialog.size().width()) / 2,
                                        (desktop.height() - dialog.size().height()) / 2));
}

TEST_F(RequestDlgTest, LeavingTheAddressFieldCompletesItAndFillsTheNodeData)
{
    struct Case {
        const char* why;
        bool nodelist;
        const char* typed;
        Shown expected;
    };
    // The alias is 2:2400/7, so "200" and " 2400/200 " both complete to 2:2400/200. The unlisted
    // 201 gets the placeholder texts and an empty city, while typing 7 again keeps the alias's own
    // data without a look-up.
    const Case cases[] = {
        {"a listed node", true, "200", {"2:2400/200", "Door Box", "Hein Bloed", "Kiel"}},
        {"net and node", true, " 2400/200 ", {"2:2400/200", "Door Box", "Hein Bloed", "Kiel"}},
        {"a node the nodelist lacks", true, "201", {"2:2400/201", Text(5029), Text(5030), ""}},
        {"the alias's own address again: no new look-up", true, "7",
         {"2:2400/7", "Box of Files", "Anna Alt", "Berlin"}},
        {"no nodelist: only completed", false, "200", {"2:2400/200", "Box of Files", "Anna Alt", "Berlin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Set for every case, as config keeps the path of the case before.
        config.SetNodelistPath(c.nodelist ? (m_dir.dir() + "nl/").c_str() : "");
        Shown shown;
        const Outcome outcome = run([&](IFrameWindow& dialog) {
            TypeAddress(dialog, c.typed);
            LeaveAddress(dialog);
            shown = Controls(dialog);
            // Button 2 is Cancel, so no case writes anything and the requests stay.
            DialogDriver::press(dialog, 2);
        });
        EXPECT_EQ(outcome.result, 2u);
        EXPECT_EQ(outcome.unexpected, 0u);
        EXPECT_EQ(shown.address, c.expected.address);
        EXPECT_EQ(shown.system, c.expected.system);
        EXPECT_EQ(shown.sysop, c.expected.sysop);
        EXPECT_EQ(shown.city, c.expected.city);
        EXPECT_EQ(names(items), (std::vector<std::string>{"FILES.ZIP", "NEWS.TXT"})) << "Cancel keeps the requests";
        EXPECT_FALSE(exists("VESK2.LOG"));
    }
}

TEST_F(RequestDlgTest, AnAddressLeftUnchangedIsNotLookedUpAgain)
{
    // The sysop typed by hand after the first look-up must survive re-entering the same node in
    // full form. So the dialog compares the completed address, not the typed text, before it looks
    // up again.
    const Outcome outcome = run([](IFrameWindow& dialog) {
        TypeAddress(dialog, "200");
        LeaveAddress(dialog);
        DialogDriver::setText(dialog, sysopField, "Hein");
        TypeAddress(dialog, "2:2400/200");
        LeaveAddress(dialog);
        EXPECT_EQ(DialogDriver::text(dialog, sysopField), "Hein");
        DialogDriver::press(dialog, 2);
    });
    EXPECT_EQ(outcome.result, 2u);
}

TEST_F(RequestDlgTest, OkWritesTheRequestWithTheChosenFlavour)
{
    struct Case {
        const char* why;
        unsigned short attributes;
        unsigned short flags;
        std::vector<std::pair<unsigned long, bool>> boxes;  // set before OK
        const char* flowFile;
    };
    // Flow files are named from net and node in hex: 2400 is 0x0960 and 7 is 0x0007, giving
    // 09600007. The extension follows the boxes: crash and immediate give .clo, hold .hlo, direct
    // .dlo, and none of them .flo.
    const Case cases[] = {
        {"the alias's crash attribute", CNetmail::crash, 0, {}, "09600007.clo"},
        {"hold instead for this request", CNetmail::crash, 0, {{crashBox, false}, {holdBox, true}}, "09600007.hlo"},
        {"direct chosen", 0, 0, {{directBox, true}}, "09600007.dlo"},
        {"immediate chosen", 0, 0, {{immediateBox, true}}, "09600007.clo"},
        {"everything cleared", CNetmail::hold, CNetmail::direct, {{holdBox, false}, {directBox, false}},
         "09600007.flo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        emptyOutbound();
        // Refilled for each case, because a successful write empties the map.
        items = mapOf({{"FILES.ZIP"}, {"NEWS.TXT"}});
        alias.SetNetAttr(c.attributes).SetNetFlags(c.flags);
        const Outcome outcome = run(
            [&](IFrameWindow& dialog) {
                // The boxes are changed after the dialog has copied the alias's attributes, so
                // they override them for this request only.
                for (const auto& [id, checked] : c.boxes)
                    DialogDriver::setChecked(dialog, id, checked);
                DialogDriver::press(dialog, 1);
            },
            {IMessageBox::ok});
        EXPECT_EQ(outcome.result, 1u);
        EXPECT_EQ(outcome.unexpected, 0u);
        EXPECT_EQ(outcome.boxes, std::vector<IString>{Text(5027)}) << "a listed node: no question";
        // Beside the flow file, exactly one .req file is expected; it holds each requested name
        // followed by CR LF, in map order.
        EXPECT_EQ(entries("out"), (std::vector<std::string>{c.flowFile, "09600007.req"}));
        EXPECT_EQ(read("out/09600007.req"), "FILES.ZIP\r\nNEWS.TXT\r\n");
        EXPECT_TRUE(items.isEmpty()) << "a written request leaves the map empty";
        EXPECT_EQ(alias.NetAttr(), c.attributes) << "the caller's alias keeps its attributes";
        EXPECT_EQ(alias.NetFlags(), c.flags);
    }
}

TEST_F(RequestDlgTest, TheNetmailCarriesTheSysopAndAttributesOfThisRequestOnly)
{
    // With this mailer setting the request goes out as a netmail message in netmail/ instead of as
    // outbound flow files.
    config.SetMailer(0);
    std::filesystem::create_directory(m_dir / "netmail");
    config.SetNetmailPath((m_dir.dir() + "netmail/").c_str());
    struct Case {
        const char* why;
        unsigned short attributes;
        unsigned short flags;
        std::vector<std::pair<unsigned long, bool>> boxes;  // set before OK
        uint16_t written;
        const char* flagsLine;  // "": none
    };
    // The attribute word must depend only on the boxes set for this request. Ticking direct and
    // immediate also has to add a control line starting with byte 1.
    const Case cases[] = {
        {"crash alone", CNetmail::crash, 0, {}, 0x0903, ""},
        {"other bits of the alias dropped", CNetmail::fatt | CNetmail::sent | CNetmail::kill, 0,
         {{holdBox, true}, {directBox, true}, {immediateBox, true}}, 0x0B81, "\x01" "FLAGS DIR IMM\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::filesystem::remove_all(m_dir / "netmail");
        std::filesystem::create_directory(m_dir / "netmail");
        items = mapOf({{"FILES.ZIP"}});
        alias.SetNetAttr(c.attributes).SetNetFlags(c.flags);
        const Outcome outcome = run(
            [&](IFrameWindow& dialog) {
                DialogDriver::setText(dialog, sysopField, "Hein Neu");
                for (const auto& [id, checked] : c.boxes)
                    DialogDriver::setChecked(dialog, id, checked);
                DialogDriver::press(dialog, 1);
            },
            {IMessageBox::ok});
        EXPECT_EQ(outcome.boxes, std::vector<IString>{Text(5027)});
        ASSERT_EQ(entries("netmail"), std::vector<std::string>{"1.msg"});
        const std::string message = read("netmail/1.msg");
        // Guards the fixed-offset reads below: the To name at offset 36 and the little-endian
        // attribute word at 186 and 187.
        ASSERT_GT(message.size(), 190u);
        EXPECT_EQ(std::string(message.c_str() + 36), "Hein Neu");
        EXPECT_EQ(static_cast<uint8_t>(message[186]) | static_cast<uint8_t>(message[187]) << 8, c.written);
        // A FLAGS line is allowed only in the case that expects one.
        EXPECT_EQ(message.find("FLAGS") != std::string::npos, c.flagsLine[0] != '\0');
        if (c.flagsLine[0]) {
            EXPECT_NE(message.find(c.flagsLine), std::string::npos);
        }
        // The sysop typed into the dialog reaches the message, but the caller's alias keeps its
        // own.
        EXPECT_EQ(alias.Sysop(), "Anna Alt") << "the caller's alias keeps its sysop";
    }
}

TEST_F(RequestDlgTest, EnterWithTheCaretInTheAddressFieldRequestsTheCompletedAddress)
{
    // No focus change happens before Enter, so OK itself has to complete "200" and look it up.
    const Outcome outcome = run(
        [](IFrameWindow& dialog) {
            TypeAddress(dialog, "200");
            ASSERT_TRUE(Field(dialog, addressField)->hasFocus());
            PressEnter(dialog);
        },
        {IMessageBox::ok});
    EXPECT_EQ(outcome.result, 1u);
    EXPECT_EQ(outcome.unexpected, 0u);
    EXPECT_EQ(outcome.boxes, std::vector<IString>{Text(5027)}) << "2:2400/200 is listed: no question";
    // 200 is 0x00c8, so the files are named after 2:2400/200 and not after the alias's 2:2400/7.
    EXPECT_EQ(entries("out"), (std::vector<std::string>{"096000c8.flo", "096000c8.req"}));
    const std::vector<std::string> log = logLines();
    ASSERT_GE(log.size(), 3u);
    // The second and third log lines are two spaces, a label resource and a value; the system name
    // proves the look-up ran before the write.
    EXPECT_EQ(log[1], "  " + label(5058) + "2:2400/200");
    EXPECT_EQ(log[2], "  " + label(5059) + "Door Box") << "the node's data came with the completed address";
    EXPECT_TRUE(items.isEmpty());
    EXPECT_EQ(alias.FidoAddr(), CFidoAddr("2:2400/7")) << "the caller's alias is not changed";
    EXPECT_EQ(alias.System(), "Box of Files");
}

TEST_F(RequestDlgTest, AnUnlistedAddressIsRequestedOnlyWhenTheUserSaysSo)
{
    // The question is two resource texts joined by a newline; with No the user cancels only the
    // write, not the dialog.
    const IString question = Text(5040) + "\n" + Text(5049);
    struct Case {
        std::vector<IMessageBox::Response> answers;
        std::vector<IString> boxes;
        std::vector<std::string> outbound;
        std::vector<std::string> left;
    };
    // No leaves the one request in the map and writes nothing. Yes is followed by the confirmation
    // box, writes 2:2400/201 (0x00c9) and empties the map.
    const Case cases[] = {
        {{IMessageBox::no}, {question}, {}, {"FILES.ZIP"}},
        {{IMessageBox::yes, IMessageBox::ok}, {question, Text(5027)}, {"096000c9.flo", "096000c9.req"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.front() == IMessageBox::yes ? "Yes" : "No");
        emptyOutbound();
        items = mapOf({{"FILES.ZIP"}});
        const Outcome outcome = run(
            [](IFrameWindow& dialog) {
                // Set straight into the field without focus, so no look-up runs until OK.
                DialogDriver::setText(dialog, addressField, "2:2400/201");
                DialogDriver::press(dialog, 1);
            },
            c.answers);
        EXPECT_EQ(outcome.result, 1u) << "OK ends with 1 whatever happened";
        EXPECT_EQ(outcome.unexpected, 0u);
        EXPECT_EQ(outcome.boxes, c.boxes);
        EXPECT_EQ(entries("out"), c.outbound);
        EXPECT_EQ(names(items), c.left);
        // The log is expected exactly when outbound files were written.
        EXPECT_EQ(exists("VESK2.LOG"), !c.outbound.empty());
    }
}

// A nodelist file that is there but cannot be read says nothing about the
// node: OK names the file and why instead of calling the node unlisted, and
// requests only when the user says so.
TEST_F(RequestDlgTest, ANodelistFileThatCannotBeReadIsNamedInsteadOfAnUnlistedNode)
{
    enum Kind { pipe, folder };
    struct Case {
        const char* file;
        Kind kind;
        IMessageBox::Response answer;
        std::vector<std::string> outbound;
    };
    const Case cases[] = {
        {"NODELIST.FDX", pipe, IMessageBox::no, {}},
        {"NODELIST.FDX", folder, IMessageBox::no, {}},
        {"NODELIST.214", pipe, IMessageBox::yes, {"09600007.flo", "09600007.req"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        emptyOutbound();
        items = mapOf({{"FILES.ZIP"}});
        // The file's bytes are kept so the case can put it back afterwards; later cases and tests
        // need the nodelist intact.
        const std::filesystem::path file = m_dir / "nl" / c.file;
        const std::string kept = ReadFileBytes(file);
        std::filesystem::remove(file);
        std::unique_ptr<PlantedPipe> planted;
        // A named pipe or a directory stands where the file was, so the file exists but yields no
        // nodelist data.
        if (c.kind == pipe)
            planted = std::make_unique<PlantedPipe>(file);
        else
            std::filesystem::create_directory(file);

        std::vector<IMessageBox::Response> answers = {c.answer};
        if (c.answer == IMessageBox::yes)
            answers.push_back(IMessageBox::ok);
        const Outcome outcome = run([](IFrameWindow& dialog) { DialogDriver::press(dialog, 1); }, answers);
        EXPECT_EQ(outcome.unexpected, 0u);
        ASSERT_FALSE(outcome.boxes.empty());
        // The box names the full path, then two reason texts, then the same closing question as
        // for an unlisted node.
        const IString expected = IString(file.c_str()) + "\n\n" + Text(5107) + "\n" + Text(5109) + "\n\n" +
                                 Text(5049);
        EXPECT_EQ(outcome.boxes.front(), expected);
        EXPECT_EQ(entries("out"), c.outbound);
        // The planted pipe must not report that it was waited on.
        EXPECT_FALSE(planted && planted->waited());

        // remove_all clears a directory as well as the pipe before the kept bytes are written
        // back.
        std::filesystem::remove_all(file);
        WriteFileBytes(file, kept);
    }
}

TEST_F(RequestDlgTest, WithoutANodelistOkAsksNothing)
{
    withoutNodelist();
    const Outcome outcome = run(
        [](IFrameWindow& dialog) {
            DialogDriver::setText(dialog, addressField, "2:2400/201");
            DialogDriver::press(dialog, 1);
        },
        {IMessageBox::ok});
    EXPECT_EQ(outcome.result, 1u);
    EXPECT_EQ(outcome.unexpected, 0u);
    EXPECT_EQ(outcome.boxes, std::vector<IString>{Text(5027)});
    EXPECT_EQ(entries("out"), (std::vector<std::string>{"096000c9.flo", "096000c9.req"}));
    EXPECT_TRUE(items.isEmpty());
}

TEST_F(RequestDlgTest, AFailedWriteNamesTheFileAndWhyAndKeepsTheRequests)
{
    struct Case {
        const char* why;
        std::string file;  // named in the message
        IString reason;
        std::function<void(const TempDir&)> plant;
    };
    // The outbound path without a trailing slash, so each case can append exactly what its message
    // names.
    const std::string outbound = m_dir.dir() + "out";
    const Case cases[] = {
        {"a file where the outbound should be", outbound + "/", Text(5112) + "20 (ENOTDIR).",
         [](const TempDir& dir) {
             std::filesystem::remove_all(dir / "out");
             dir.write("out", "a file where the outbound should be");
         }},
        // Last: it needs root, and skips the rest of the test without it.
        {"another account's link at the request file's name", outbound + "/09600007.req", Text(5110),
         [](const TempDir& dir) {
             EXPECT_TRUE(ShareWithForeignGroup(dir / "out"));
             EXPECT_TRUE(MakeForeignLink(dir / "victim", dir / "out" / "09600007.req"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The skip macro ends the whole test, which is why the link case has to come last.
        if (&c == &cases[std::size(cases) - 1])
            SKIP_WITHOUT_FOREIGN_LINKS();
        emptyOutbound();
        // Written again for every case, and checked unchanged after: writing the request must not
        // go through the link into this file.
        m_dir.write("victim", "PRIVATE\r\n");
        items = mapOf({{"FILES.ZIP"}, {"NEWS.TXT"}});
        c.plant(m_dir);

        const Outcome outcome =
            run([](IFrameWindow& dialog) { DialogDriver::press(dialog, 1); }, {IMessageBox::ok});
        EXPECT_EQ(outcome.result, 1u);
        EXPECT_EQ(outcome.unexpected, 0u);
        // The failure box is a fixed heading, the file path, a second text and the reason, each
        // part separated by a newline or a blank line.
        EXPECT_EQ(outcome.boxes,
                  std::vector<IString>{Text(5028) + "\n" + c.file.c_str() + "\n\n" + Text(5092) + "\n" + c.reason});
        // A failed write keeps both requests in the map.
        EXPECT_EQ(names(items), (std::vector<std::string>{"FILES.ZIP", "NEWS.TXT"}));
        EXPECT_EQ(m_dir.read("victim"), "PRIVATE\r\n");
    }
}

TEST_F(RequestDlgTest, EachWriteFaultIsToldInWordsOfItsOwn)
{
    // The user reads why in a sentence of its own for each fault; the folder
    // the request goes to meets it.
    enum class Fault { noPermission, fullDisk, brokenDisk };
    struct Case {
        Fault fault;
        const char* file;    // where the writer meets it
        const char* reason;  // as the user reads it
    };
    const Case cases[] = {
        {Fault::noPermission, "out/09600007.bsy", "Keine Berechtigung zum Schreiben."},
        {Fault::fullDisk, "out/09600007.req", "Der Datenträger ist voll."},
        {Fault::brokenDisk, "out/09600007.bsy", "Schreibfehler auf dem Datenträger."},
    };
    std::string skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        emptyOutbound();
        items = mapOf({{"FILES.ZIP"}});
        // Only built for the disk faults; the permission fault is made with chmod instead.
        std::optional<FailingDisk> disk;
        if (c.fault == Fault::noPermission) {
            // A read-only but listable outbound, restored to 0755 at the end of the case.
            ASSERT_EQ(chmod((m_dir / "out").c_str(), 0555), 0);
        } else {
            disk.emplace(m_dir / "out", c.fault == Fault::fullDisk ? FailingDisk::Fault::full
                                                                  : FailingDisk::Fault::broken);
            // A disk fault that cannot be set up here is noted and skipped, and the test goes on
            // with the next case.
            if (!disk->ready()) {
                skipped += std::string("\n") + c.reason + " (" + disk->why() + ")";
                continue;
            }
        }

        Outcome outcome;
        {
            // The dialog runs inside the scope of the OrdinaryPermissions guard, which ends before
            // the mode is put back.
            const OrdinaryPermissions asAnyAccount;
            outcome = run([](IFrameWindow& dialog) { DialogDriver::press(dialog, 1); }, {IMessageBox::ok});
        }

        EXPECT_EQ(outcome.unexpected, 0u);
        // The file named differs per fault: with these faults the .bsy file is where the write
        // fails, and only the full disk reaches the .req file.
        const std::string expected = "Der Request konnte nicht geschrieben werden.\n" + m_dir.dir() + c.file
                                     + "\n\nDie Datei kann nicht geschrieben werden.\n" + c.reason;
        // The literal texts are UTF-8 and contain an umlaut; the dialog's texts are compared after
        // conversion to code page 437.
        EXPECT_EQ(outcome.boxes, std::vector<IString>{Cp437(expected.c_str())});
        EXPECT_EQ(names(items), std::vector<std::string>{"FILES.ZIP"});
        if (c.fault == Fault::noPermission)
            chmod((m_dir / "out").c_str(), 0755);
    }
    // Skipped cases are reported together after all runnable cases have been checked.
    if (!skipped.empty())
        GTEST_SKIP() << "not tested here:" << skipped;
}

TEST_F(RequestDlgTest, AnUnsetDirectoryIsNamedInTheFailure)
{
    config.SetOutbound("");
    // Without this check an empty resource would let the expected text fall back to just
    // "Outbound".
    ASSERT_NE(Text(5100).length(), 0u);
    const Outcome outcome = run([](IFrameWindow& dialog) { DialogDriver::press(dialog, 1); }, {IMessageBox::ok});
    EXPECT_EQ(outcome.result, 1u);
    EXPECT_EQ(outcome.boxes, std::vector<IString>{Text(5028) + "\n" + Text(5100) + "Outbound"});
    EXPECT_EQ(names(items), (std::vector<std::string>{"FILES.ZIP", "NEWS.TXT"}));
}

TEST_F(RequestDlgTest, DiscardEmptiesTheMapAndCancelLeavesIt)
{
    struct Case {
        unsigned long button;
        std::vector<std::string> left;
    };
    // Discard and Cancel both end the modal loop with 2; they differ only in what is left in the
    // map.
    for (const Case& c : {Case{discardButton, {}}, Case{2, {"FILES.ZIP", "NEWS.TXT"}}}) {
        SCOPED_TRACE(c.button);
        items = mapOf({{"FILES.ZIP"}, {"NEWS.TXT"}});
        const Outcome outcome = run([&](IFrameWindow& dialog) {
            // The address is typed but the field is not left, so no look-up has to finish before
            // the button.
            TypeAddress(dialog, "200");
            DialogDriver::press(dialog, c.button);
        });
        EXPECT_EQ(outcome.result, 2u);
        EXPECT_EQ(outcome.unexpected, 0u);
        EXPECT_TRUE(outcome.boxes.empty());
        EXPECT_EQ(names(items), c.left);
        EXPECT_EQ(entries("out"), std::vector<std::string>{}) << "nothing is written";
        EXPECT_FALSE(exists("VESK2.LOG"));
    }
}

TEST_F(RequestDlgTest, TheHelpKeyShowsTheRequestPanel)
{
    // The owner frame carries the help window, so the dialog created with it as owner has help to
    // show on F1.
    IFrameWindow owner{1, IWindow::desktopWindow(), nullptr, IRectangle(), IFrameWindow::defaultStyle()};
    CHelpWindow help(&owner, 1);
    unsigned long panel = 0;
    DialogDriver driver;
    driver.answerDialog([&](IFrameWindow& dialog) {
        Field(dialog, sysopField)->setFocus();
        DialogDriver::processEvents();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(Field(dialog, sysopField), &press);
        // The panel is read and the help hidden while the dialog is still up, before it is
        // cancelled.
        panel = help.helpWindow()->shownPanel();
        help.helpWindow()->hide();
        DialogDriver::press(dialog, DID_CANCEL);
    });
    CRequestDlg dialog(alias, &items, &owner);
    EXPECT_EQ(dialog.showModally(), static_cast<unsigned long>(DID_CANCEL));
    EXPECT_EQ(panel, 10020u);
}

// The user looks at the help or at another window halfway through typing the
// address: back in the field, the address is as typed, neither completed nor
// looked up, and the next key goes where the cursor was. Leaving it with Tab
// completes it; an address with nothing to complete keeps its
// cursor then.
TEST_F(RequestDlgTest, TheAddressIsCompletedWhenLeftForAnotherControlOnly)
{
    IFrameWindow owner{1, IWindow::desktopWindow(), nullptr, IRectangle(), IFrameWindow::defaultStyle()};
    CHelpWindow help(&owner, 1);
    IFrameWindow other(1);
    other.show();
    // Makes a window active and lets Qt deliver the focus events before the next step.
    auto activate = [](IFrameWindow& window) {
        window.activate();
        QApplication::setActiveWindow(window.widget());
        DialogDriver::processEvents();
    };
    const struct {
        const char* name;
        std::function<void(IFrameWindow&)> leaveAndReturn;
    } ways[] = {
        {"help opened by F1 and closed by Escape",
         [&](IFrameWindow&) {
             PressKey(Qt::Key_F1);
             EXPECT_EQ(help.helpWindow()->shownPanel(), 10020u);
             PressKey(Qt::Key_Escape);
         }},
        {"another window activated",
         [&](IFrameWindow& dialog) {
             activate(other);
             activate(dialog);
         }},
    };
    const struct {
        const char* typed;
        const char* left;  // after Tab
    } texts[] = {
        {"5301", "2:2400/5301"},  // not listed: Tab shows the placeholders
        {"2:2400/200", "2:2400/200"},
    };
    for (const auto& way : ways) {
        for (const auto& text : texts) {
            SCOPED_TRACE(std::string(way.name) + ", " + text.typed);
            // Puts the caret two characters from the end: "5301" gives 2, so the 7 pressed later
            // makes "5371", and "2:2400/200" gives 8, so the result is "2:2400/2700".
            const int cursor = static_cast<int>(std::string(text.typed).size()) - 2;
            Shown lent, left;
            int cursorLeft = -1;
            DialogDriver driver;
            driver.answerDialog([&](IFrameWindow& dialog) {
                activate(dialog);
                QLineEdit* field = Field(dialog, addressField);
                field->setFocus(Qt::MouseFocusReason);
                field->selectAll();
                TypeKeys(text.typed);
                field->setCursorPosition(cursor);
                // Leaving for help or for another window and coming back must not count as leaving
                // the field: the address keeps its text, its caret and the alias's data.
                way.leaveAndReturn(dialog);
                EXPECT_TRUE(field->hasFocus());
                EXPECT_EQ(field->cursorPosition(), cursor);
                lent = Controls(dialog);
                PressKey(Qt::Key_7, "7");
                EXPECT_EQ(field->text().toStdString(), QString(text.typed).insert(cursor, '7').toStdString());

                // Text and caret are reset so that Tab starts from the typed address and not from
                // the one with the inserted 7.
                field->setText(text.typed);
                field->setCursorPosition(cursor);
                PressKey(Qt::Key_Tab);
                EXPECT_FALSE(field->hasFocus());
                left = Controls(dialog);
                cursorLeft = field->cursorPosition();
                DialogDriver::press(dialog, DID_CANCEL);
            });
            CRequestDlg dialog(alias, &items, &owner);
            EXPECT_EQ(dialog.showModally(), static_cast<unsigned long>(DID_CANCEL));
            EXPECT_EQ(driver.unexpected(), 0u);
            EXPECT_EQ(lent.address, text.typed);
            EXPECT_EQ(lent.system, "Box of Files") << "not looked up";
            EXPECT_EQ(lent.sysop, "Anna Alt");
            // Tab is a move to another control, so "5301" is now completed to 2:2400/5301.
            EXPECT_EQ(left.address, text.left);
            // An address already in full form has nothing to complete, so its caret stays where it
            // was.
            if (IString(text.typed) == text.left) {
                EXPECT_EQ(cursorLeft, cursor) << "nothing to complete";
            }
        }
    }
}

TEST_F(RequestDlgTest, ADialogOnTheHeapDeletesItselfWhenItCloses)
{
    // The destructor sets a flag the test can still read after the object is gone.
    struct Watched : CRequestDlg {
        Watched(const CAlias& alias, RequestMap* items, bool& deleted)
            : CRequestDlg(alias, items, nullptr), deleted(deleted) {}
        ~Watched() override { deleted = true; }
        bool& deleted;
    };
    bool deleted = false;
    auto* dialog = new Watched(alias, &items, deleted);
    // With auto-delete set, the dialog is not touched again after showModally returns.
    dialog->setAutoDeleteObject();
    DialogDriver driver;
    driver.answerDialog([](IFrameWindow& shown) {
        TypeAddress(shown, "200");
        DialogDriver::press(shown, 1);
    });
    driver.answerMessageBox(IMessageBox::ok);
    EXPECT_EQ(dialog->showModally(), 1u);
    // Deletion happens only once pending events have run, so the flag is checked after processing
    // them.
    DialogDriver::processEvents();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(driver.unexpected(), 0u);
    EXPECT_TRUE(items.isEmpty());
}

} // namespace
