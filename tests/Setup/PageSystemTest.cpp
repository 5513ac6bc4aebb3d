/*
 * Checks the mailer page: its mailer and nodelist combo boxes, the wake-up choice between a flag
 * file and a system semaphore, and the editable modem rate box. Most cases set config, open, read
 * the controls, call store() to run the page's ReadData, compare config, and close again, so each
 * open is paired with a close inside the loop.
 */
#include "SetupFixture.h"

#include "DialogDriver.h"

#include <QComboBox>

namespace {

constexpr unsigned long mailerBox = 258;
constexpr unsigned long nodelistBox = 232;
constexpr unsigned long bpsBox = 259;
constexpr unsigned long semaphoreField = 306;
constexpr unsigned long flagFileButton = 124;
constexpr unsigned long systemSemaphoreButton = 304;

class PageSystemTest : public SetupFixture {
protected:
    // Controls are looked up by id on the mailer page; qobject_cast gives null if the control is
    // not a combo box.
    QComboBox* box(unsigned long id) const
    {
        return qobject_cast<QComboBox*>(DialogDriver::control(page(mailerPage), id));
    }
    // What the page stores when its window goes.
    void store() { page(mailerPage).ReadData(); }
};

TEST_F(PageSystemTest, ListsTheMailersAndNodelistKindsInTheirOrder)
{
    open();
    QStringList mailers;
    for (int i = 0; i < box(mailerBox)->count(); ++i)
        mailers << box(mailerBox)->itemText(i);
    EXPECT_EQ(mailers, (QStringList{"FrontDoor", "InterMail", "BinkleyTerm", "McMail", "Yuppie!", "D'Bridge",
                                    "Xenia", "LoraBBS", "CrossPoint", "Cantaloup"}));
    QStringList nodelists;
    for (int i = 0; i < box(nodelistBox)->count(); ++i)
        nodelists << box(nodelistBox)->itemText(i);
    EXPECT_EQ(nodelists, (QStringList{"<keine>", "FrontDoor", "Version 7", "Version 7+"}));
}

TEST_F(PageSystemTest, ShowsAndStoresTheMailerAndTheNodelistByTheirRows)
{
    struct Case {
        int32_t mailer;
        int32_t nodelist;
        const char* mailerText;
        const char* nodelistText;
        const char* why;
    };
    // Mailer values equal row indices, but the nodelist rows stand for the values 2, 0, 1 and 3 in
    // row order, so value 2 shows in row 0. Values with no row select nothing and are written back
    // unchanged.
    const Case cases[] = {
        {0, 2, "FrontDoor", "<keine>", "first rows; nodelist value 2 is the first row"},
        {9, 3, "Cantaloup", "Version 7+", "last rows"},
        {5, 0, "D'Bridge", "FrontDoor", "a mailer and a nodelist sharing a name"},
        {12, 7, "", "", "values no row stands for: nothing selected, and storing keeps them"},
    };
    for (const Case& c : cases) {
        config.SetMailer(c.mailer).SetNodelistType(c.nodelist);
        open();
        EXPECT_EQ(box(mailerBox)->currentText(), c.mailerText) << c.why;
        EXPECT_EQ(box(nodelistBox)->currentText(), c.nodelistText) << c.why;
        store();
        EXPECT_EQ(config.Mailer(), c.mailer) << c.why;
        EXPECT_EQ(config.NodelistType(), c.nodelist) << c.why;
        close();
    }

    open();
    // By that mapping, nodelist row 2 stores value 1, and mailer row 7 stores 7.
    DialogDriver::selectItem(page(mailerPage), mailerBox, 7);
    DialogDriver::selectItem(page(mailerPage), nodelistBox, 2);
    store();
    EXPECT_EQ(config.Mailer(), 7);
    EXPECT_EQ(config.NodelistType(), 1);
}

TEST_F(PageSystemTest, TheWakeUpIsAFlagFileUnlessTheSystemSemaphoreIsChosen)
{
    struct Case {
        short stored;
        bool systemShown;
        short storedBack;
    };
    // Only value 1 means the system semaphore. Any other value, such as 5, shows the flag-file
    // button and is stored back as 0.
    for (const Case& c : {Case{0, false, 0}, Case{1, true, 1}, Case{5, false, 0}}) {
        config.SetSemaphoreType(c.stored).SetSemaphore("/var/spool/ftn/wakeup.flg");
        open();
        EXPECT_EQ(DialogDriver::isChecked(page(mailerPage), systemSemaphoreButton), c.systemShown) << c.stored;
        EXPECT_EQ(DialogDriver::isChecked(page(mailerPage), flagFileButton), !c.systemShown) << c.stored;
        EXPECT_EQ(DialogDriver::text(page(mailerPage), semaphoreField), "/var/spool/ftn/wakeup.flg");
        store();
        EXPECT_EQ(config.SemaphoreType(), c.storedBack) << c.stored;
        close();
    }

    open();
    DialogDriver::setChecked(page(mailerPage), systemSemaphoreButton);
    // The semaphore text is stored as typed, including its leading and trailing spaces.
    DialogDriver::setText(page(mailerPage), semaphoreField, "  binkd wake ");
    store();
    EXPECT_EQ(config.SemaphoreType(), 1);
    EXPECT_STREQ(config.Semaphore(), "  binkd wake ");
}

TEST_F(PageSystemTest, TheModemRateIsShownAndStoredAsANumber)
{
    struct Case {
        int32_t stored;
        const char* typed;  // null: left as shown
        int32_t storedBack;
        const char* why;
    };
    // The rate is read from leading digits: 57600 bps gives 57600, text with no leading digits
    // gives 0, an empty text keeps the stored rate, and a rate missing from the list survives
    // unchanged.
    const Case cases[] = {
        {19200, nullptr, 19200, "a listed rate"},
        {33600, nullptr, 33600, "a rate the list lacks survives"},
        {19200, "33600", 33600, "a typed rate"},
        {19200, "57600 bps", 57600, "digits up to the first other character"},
        {19200, "schnell", 0, "no digits give 0"},
        {19200, "", 19200, "an empty text keeps the rate"},
    };
    for (const Case& c : cases) {
        config.SetMyBPS(c.stored);
        open();
        // A null typed leaves the box as open filled it.
        if (c.typed)
            box(bpsBox)->setEditText(c.typed);
        store();
        EXPECT_EQ(config.MyBPS(), c.storedBack) << c.why;
        close();
    }
}

}  // namespace
