/*
 * Tests the user page, which shows the name and the first of config's addresses, and whose
 * ReadData writes the name back and replaces that first address. store() answers message boxes
 * with ok and returns their texts, so a refused address shows up as one text instead of waiting
 * for the user.
 */
#include "SetupFixture.h"

#include "DialogDriver.h"

namespace {

constexpr unsigned long nameField = 256;
constexpr unsigned long addressField = 227;

class PageUserTest : public SetupFixture {
protected:
    CSetupPage& userPageWindow() const { return page(userPage); }
    // Stores the page, answering the message boxes it shows; returns their texts.
    std::vector<IString> store()
    {
        DialogDriver driver;
        driver.answerMessageBox(IMessageBox::ok);
        userPageWindow().ReadData();
        std::vector<IString> texts;
        for (const DialogDriver::Seen& seen : driver.seen())
            texts.push_back(seen.text);
        return texts;
    }
};

TEST_F(PageUserTest, ShowsAndStoresTheNameAndTheMainAddress)
{
    config.SetMyName("Hein Bloed");
    config.MyAKA().removeAll();
    config.MyAKA().addAsLast(CFidoAddr("2:240/5"));
    config.MyAKA().addAsLast(CFidoAddr("2:240/5.1"));
    open();
    EXPECT_EQ(DialogDriver::text(userPageWindow(), nameField), "Hein Bloed");
    EXPECT_EQ(DialogDriver::text(userPageWindow(), addressField), "2:240/5");

    DialogDriver::setText(userPageWindow(), nameField, "");
    // The address is trimmed and replaces only the first entry, so later addresses stay in order.
    // An empty name is stored as empty.
    DialogDriver::setText(userPageWindow(), addressField, " 2:240/6 ");
    EXPECT_TRUE(store().empty());
    EXPECT_STREQ(config.MyName(), "");
    EXPECT_EQ(addresses(config), (std::vector<std::string>{"2:240/6", "2:240/5.1"}));
}

TEST_F(PageUserTest, AMainAddressWithoutAZoneIsRefused)
{
    struct Case {
        const char* typed;
        const char* why;
    };
    // Each refused text gives one box containing Text(5042) and leaves the address list as it was.
    const Case cases[] = {
        {"", "empty"},
        {"240/6", "no zone: the field does not complete"},
        {"2:240/6x", "not an address"},
        {"0:240/6", "zone 0"},
    };
    for (const Case& c : cases) {
        config.MyAKA().removeAll();
        config.MyAKA().addAsLast(CFidoAddr("2:240/5"));
        open();
        DialogDriver::setText(userPageWindow(), addressField, c.typed);
        const std::vector<IString> messages = store();
        ASSERT_EQ(messages.size(), 1u) << c.why;
        EXPECT_NE(messages[0].indexOf(Text(5042)), 0u) << c.why;
        EXPECT_EQ(addresses(config), (std::vector<std::string>{"2:240/5"})) << c.why;
        // The field is reset to an accepted address, so the page holds valid data when it is
        // closed.
        DialogDriver::setText(userPageWindow(), addressField, "2:240/5");
        close();
    }
}

TEST_F(PageUserTest, AnUntouchedFieldIsKeptWithoutAMessage)
{
    config.MyAKA().removeAll();
    open();
    // With no addresses the field starts empty, and storing it untouched neither raises a box nor
    // adds an address.
    EXPECT_EQ(DialogDriver::text(userPageWindow(), addressField), "");
    EXPECT_TRUE(store().empty());
    EXPECT_TRUE(config.MyAKA().isEmpty());
}

}  // namespace
