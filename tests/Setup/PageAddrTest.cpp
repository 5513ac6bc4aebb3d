/*
 * Drives the address page of the setup dialog through its list, field and buttons. It checks what
 * is shown and what ReadData stores back into the configuration's own addresses. own() replaces
 * those addresses before open() builds the page, and the cases treat the first entry as the main
 * address. add() types into the field and presses add, with every message box answered. Each case
 * reopens the page and closes it afterwards, so no state carries over.
 */
#include "SetupFixture.h"

#include "DialogDriver.h"
#include "PageAddr.h"

#include <QListWidget>

#include <initializer_list>

namespace {

constexpr unsigned long addressList = 119;
constexpr unsigned long addressField = 227;
constexpr unsigned long addButton = 271;
constexpr unsigned long deleteButton = 241;

class PageAddrTest : public SetupFixture {
protected:
    // The list is cleared first, so the addresses given become the whole list, in that order.
    void own(std::initializer_list<const char*> addresses)
    {
        config.MyAKA().removeAll();
        for (const char* address : addresses)
            config.MyAKA().addAsLast(CFidoAddr(address));
    }
    CSetupPage& addrPage() const { return page(addressPage); }
    QListWidget* list() const { return qobject_cast<QListWidget*>(DialogDriver::control(addrPage(), addressList)); }
    std::vector<std::string> rows() const
    {
        std::vector<std::string> result;
        for (int i = 0; i < list()->count(); ++i)
            result.push_back(list()->item(i)->text().toStdString());
        return result;
    }
    // Types into the address field (without leaving it) and presses add;
    // returns the texts of the message boxes shown.
    std::vector<IString> add(const char* typed)
    {
        // The driver lives for the one press. It answers any message box with ok and records it,
        // so add returns instead of waiting.
        DialogDriver driver;
        driver.answerMessageBox(IMessageBox::ok);
        DialogDriver::setText(addrPage(), addressField, typed);
        DialogDriver::press(addrPage(), addButton);
        std::vector<IString> texts;
        for (const DialogDriver::Seen& seen : driver.seen())
            texts.push_back(seen.text);
        return texts;
    }
};

TEST_F(PageAddrTest, ListsTheOwnAddressesAndShowsTheSelectedOne)
{
    own({"2:240/5", "2:240/5.1", "21:1/100@fsxnet"});
    open();
    EXPECT_EQ(rows(), (std::vector<std::string>{"2:240/5", "2:240/5.1", "21:1/100@fsxnet"}));
    EXPECT_TRUE(list()->item(0)->isSelected());
    EXPECT_EQ(DialogDriver::text(addrPage(), addressField), "2:240/5");

    DialogDriver::selectItem(addrPage(), addressList, 2);
    EXPECT_EQ(DialogDriver::text(addrPage(), addressField), "21:1/100@fsxnet");
}

TEST_F(PageAddrTest, AddCompletesAgainstTheMainAddressAndRefusesWhatIsNoAddress)
{
    struct Case {
        const char* main;
        const char* typed;
        const char* added;  // null: nothing added
        bool message;
        const char* why;
    };
    const Case cases[] = {
        {"2:240/1", "5", "2:240/5", false, "a node completes from the main address"},
        {"2:240/1", "2:241/7.3", "2:241/7.3", false, "a full address as it is"},
        {"2:240/5.1", "", "2:240/0", false, "an empty field adds the main address's net"},
        {"2:240/5", "2:240/5", nullptr, false, "the typed text is a row's text already"},
        {"2:240/5", "2:240/5.0", "2:240/5", false, "another text for a listed address adds it again"},
        {"2:240/1", "2:240/x", nullptr, true, "letters are no address"},
        {"2:240/1", "2:240/70000", nullptr, true, "a number beyond 65535"},
        {"0:0/0", "5", nullptr, true, "completes to zone 0"},
    };
    // Completion takes missing parts from the main address. Typing 5 with main 2:240/1 gives
    // 2:240/5, and an empty field with main 2:240/5.1 gives 2:240/0.
    for (const Case& c : cases) {
        own({c.main});
        open();
        const std::vector<std::string> before = rows();
        const std::vector<IString> messages = add(c.typed);
        std::vector<std::string> expected = before;
        if (c.added)
            expected.push_back(c.added);
        EXPECT_EQ(rows(), expected) << c.why;
        ASSERT_EQ(messages.size(), c.message ? 1u : 0u) << c.why;
        if (c.message) {
            EXPECT_EQ(messages[0], Text(5042)) << c.why;
        }
        // Adding never moves the selection away from the first row.
        EXPECT_TRUE(list()->item(0)->isSelected()) << c.why;
        close();
    }
}

TEST_F(PageAddrTest, TheMainAddressStaysFirstAndTheRowsFollowInTheirOrder)
{
    struct Case {
        std::vector<const char*> stored;
        std::vector<const char*> typed;  // rows added before storing
        std::vector<int> deleted;        // rows selected and deleted before
        std::vector<std::string> result;
        const char* why;
    };
    const Case cases[] = {
        {{"2:240/5", "2:240/5.1"}, {"2:240/05.1"}, {}, {"2:240/5", "2:240/5.1", "2:240/5.1"},
         "repeated further addresses are all kept"},
        {{"2:240/5", "2:240/5.1"}, {}, {0}, {"2:240/5", "2:240/5.1"}, "the main address's row deleted"},
        {{"2:240/5", "2:240/5.1", "2:240/5.2"}, {}, {1, 2}, {"2:240/5"}, "several rows deleted at once"},
        {{"0:0/0", "2:240/5.1"}, {}, {}, {"2:240/5.1"}, "an address without a zone is not kept"},
    };
    for (const Case& c : cases) {
        config.MyAKA().removeAll();
        for (const char* address : c.stored)
            config.MyAKA().addAsLast(CFidoAddr(address));
        open();
        // Typed rows are added after the stored ones. 2:240/05.1 is expected back as 2:240/5.1,
        // next to the same stored address.
        for (const char* typed : c.typed)
            add(typed);
        if (!c.deleted.empty()) {
            // The selection is cleared first, so only the listed rows go in one press.
            list()->clearSelection();
            for (int row : c.deleted)
                list()->item(row)->setSelected(true);
            DialogDriver::press(addrPage(), deleteButton);
        }
        // ReadData writes the rows back. The cases expect the main address to stay first even when
        // its row was deleted, and a main address 0:0/0 to be dropped.
        addrPage().ReadData();
        EXPECT_EQ(addresses(config), c.result) << c.why;
        close();
    }
}

TEST_F(PageAddrTest, WithoutOwnAddressesTheFirstRowBecomesTheMainAddress)
{
    config.MyAKA().removeAll();
    open();
    EXPECT_EQ(list()->count(), 0);
    add("2:240/5");
    add("2:240/5.1");
    addrPage().ReadData();
    EXPECT_EQ(addresses(config), (std::vector<std::string>{"2:240/5", "2:240/5.1"}));
}

TEST_F(PageAddrTest, DeleteLeavesTheFieldAndSelectsNothingElse)
{
    own({"2:240/5", "2:240/5.1", "2:240/5.2"});
    open();
    DialogDriver::selectItem(addrPage(), addressList, 1);
    DialogDriver::press(addrPage(), deleteButton);
    EXPECT_EQ(rows(), (std::vector<std::string>{"2:240/5", "2:240/5.2"}));
    // After row 1 is deleted nothing is selected, yet the field still shows the deleted 2:240/5.1.
    EXPECT_EQ(list()->selectedItems().size(), 0);
    EXPECT_EQ(DialogDriver::text(addrPage(), addressField), "2:240/5.1");
}

}  // namespace
