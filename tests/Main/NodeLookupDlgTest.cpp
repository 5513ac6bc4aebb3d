/*
 * Tests the node lookup dialog against a two-node nodelist written through NodelistSettings: what
 * it shows on opening, what each press of the lookup button shows, and what it shows when no
 * nodelist can be read. Controls reads the six shown fields by control id, NotListed builds the
 * expectation for an address without an entry, and run shows the dialog modally while DialogDriver
 * plays the user from inside the modal loop.
 */
#include "NodeLookupDlg.h"

#include "NodelistSettings.h"

#include "DialogDriver.h"
#include "IApplication.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Control ids of the address field and the two buttons as DialogDriver addresses them; the other
// field ids appear inline in Controls.
constexpr unsigned long addressField = 227;
constexpr unsigned long lookupButton = 1;
constexpr unsigned long closeButton = 2;

IString Text(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

// Field order here is address, system, sysop, city, phone, flags, unlike ListedNode's order of
// system, city, sysop.
struct Shown {
    IString address, system, sysop, city, phone, flags;
};

Shown Controls(const IWindow& dialog)
{
    return {DialogDriver::text(dialog, addressField), DialogDriver::text(dialog, 120),
            DialogDriver::text(dialog, 121),          DialogDriver::text(dialog, 122),
            DialogDriver::text(dialog, 126),          DialogDriver::text(dialog, 286)};
}

void ExpectShown(const Shown& shown, const Shown& expected)
{
    EXPECT_EQ(shown.address, expected.address);
    EXPECT_EQ(shown.system, expected.system);
    EXPECT_EQ(shown.sysop, expected.sysop);
    EXPECT_EQ(shown.city, expected.city);
    EXPECT_EQ(shown.phone, expected.phone);
    EXPECT_EQ(shown.flags, expected.flags);
}

// A node without an entry shows the address as given and string 5029 in each of the five other
// fields.
Shown NotListed(const char* address)
{
    const IString text = Text(5029);
    return {address, text, text, text, text, text};
}

// The whole address is selected in the focused field, ready to be typed over.
void ExpectAddressSelected(const IWindow& dialog)
{
    auto* field = qobject_cast<QLineEdit*>(DialogDriver::control(dialog, addressField));
    EXPECT_EQ(QApplication::focusWidget(), field);
    // Selected text equal to the text, with the text not empty, rules out the case where nothing
    // at all is selected.
    EXPECT_EQ(field->selectedText(), field->text());
    EXPECT_FALSE(field->text().isEmpty());
}

class NodeLookupDlgTest : public testing::Test, protected NodelistSettings {
protected:
    // Runs after the NodelistSettings base has written its empty nodelist, and replaces it with
    // these two nodes.
    NodeLookupDlgTest()
    {
        writeNodelist({{"2:2480/1234", "Lister BBS", "Hamburg", "Hans Meier", "49-40-1234", "CM,XA,V34"},
                       {"2:2480/7", "Seven Seas", "Kiel", "Sven Sieben", "49-431-7", "MO"}});
    }

    // Shows the dialog on address modally; act plays the user while it is shown.
    unsigned long run(const CFidoAddr& address, const std::function<void(IFrameWindow&)>& act)
    {
        CNodeLookupDlg dialog(nullptr, address);
        DialogDriver driver;
        // The answer runs once the dialog is up; activating it and processing events first gives
        // the address field the keyboard focus that ExpectAddressSelected checks.
        driver.answerDialog([act](IFrameWindow& shown) {
            shown.activate();
            QApplication::setActiveWindow(shown.widget());
            DialogDriver::processEvents();
            act(shown);
        });
        const unsigned long result = dialog.showModally();
        // Any dialog the driver did not expect, or an answer left unused, fails the test.
        EXPECT_EQ(driver.unexpected() + driver.pendingAnswers(), 0u);
        return result;
    }
};

TEST_F(NodeLookupDlgTest, OpensWithTheEntryOfTheAddressItIsGiven)
{
    struct Case {
        const char* why;
        CFidoAddr address;
        Shown expected;
    };
    const Case cases[] = {
        {"a listed node", CFidoAddr("2:2480/1234"),
         {"2:2480/1234", "Lister BBS", "Hans Meier", "Hamburg", "49-40-1234", "CM,XA,V34"}},
        {"no alias selected: the zero address", CFidoAddr(), NotListed("0:0/0")},
        {"a node the nodelist lacks", CFidoAddr("2:2480/5"), NotListed("2:2480/5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CNodeLookupDlg dialog(nullptr, c.address);
        EXPECT_EQ(dialog.id(), 10u);
        ExpectShown(Controls(dialog), c.expected);
        // With that variable set, each case's dialog is saved as a picture numbered by its place
        // in cases, 0 to 2.
        if (const char* dir = std::getenv("VESK_SCREENSHOT_DIR"))
            dialog.widget()->grab().save(QString("%1/node-lookup-%2.png").arg(dir).arg(&c - cases));
    }
}

TEST_F(NodeLookupDlgTest, EachLookupCompletesTheAddressAndReplacesWhatIsShown)
{
    setOwnAddresses({"2:2480/100@fidonet", "1:1/1"});
    std::vector<Shown> seen;
    const unsigned long result = run(CFidoAddr("2:2480/1234"), [&](IFrameWindow& dialog) {
        ExpectAddressSelected(dialog);
        // A node number alone is completed from the primary own address, its
        // domain included.
        DialogDriver::setText(dialog, addressField, " 7 ");
        DialogDriver::press(dialog, lookupButton);
        seen.push_back(Controls(dialog));
        ExpectAddressSelected(dialog);
        DialogDriver::setText(dialog, addressField, "2480/8");
        DialogDriver::press(dialog, lookupButton);
        seen.push_back(Controls(dialog));
        ExpectAddressSelected(dialog);
        DialogDriver::press(dialog, closeButton);
    });
    EXPECT_EQ(result, 0u);
    ASSERT_EQ(seen.size(), 2u);
    // " 7 " loses its blanks and takes zone, net and domain from the first own address
    // 2:2480/100@fidonet; "2480/8" is completed the same way, but the nodelist has no entry for
    // it.
    ExpectShown(seen[0], {"2:2480/7@fidonet", "Seven Seas", "Sven Sieben", "Kiel", "49-431-7", "MO"});
    ExpectShown(seen[1], NotListed("2:2480/8@fidonet"));
}

TEST_F(NodeLookupDlgTest, WithoutANodelistNothingIsListed)
{
    struct Case {
        const char* why;
        int32_t type;
        const char* path;
    };
    const Case cases[] = {
        {"nodelist type none", 2, nullptr},
        {"no nodelist directory", 0, ""},
        {"a directory without the index", 0, "/nonexistent/"},
        {"Version 7 files missing", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The path is restored after each case, so the last case reads the fixture's real
        // directory and differs only by its type.
        const IString savedPath = config.NodelistPath();
        config.SetNodelistType(c.type);
        if (c.path)
            config.SetNodelistPath(c.path);
        CNodeLookupDlg dialog(nullptr, CFidoAddr("2:2480/1234"));
        ExpectShown(Controls(dialog), NotListed("2:2480/1234"));
        config.SetNodelistPath(savedPath);
    }
}

}  // namespace
