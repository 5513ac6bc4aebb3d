// The request list on a copy of a browser's marks: its figures and the
// estimate of time and cost under a tariff, adding, editing, deleting and
// changing entries through the real item and bulk-change dialogs, sending the
// list through the request dialog into a real outbound, OK and Cancel
// towards the browser's own map, and the help panel.

#include "BrowserFixture.h"

#include "DialogDriver.h"
#include "MouseClick.h"

#include "BrowserWindow.h"
#include "Config.h"
#include "GlobalChangesDlg.h"
#include "HelpWindow.h"
#include "IApplication.h"
#include "RequestItemDlg.h"
#include "RequestListDlg.h"
#include "WindowMessages.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Requests = ISortedMap<CRequestItem, IString>;

// Kind-of-day value for tariffs that apply on every day; the weekday test uses 0 for workdays and
// 1 for the weekend.
constexpr int everyDay = 2;
// Browser frame command that opens the request list.
constexpr unsigned long requestListCommand = 110;
// Id the request dialog reports, checked among the seen windows after sending.
constexpr unsigned long requestDialogId = 20;
// Button in the request dialog that discards the list instead of writing it.
constexpr unsigned long requestDiscardButton = 253;

// Copies exactly length() characters into a std::string, so gtest can compare and print it.
std::string Str(const IString& s)
{
    return std::string(static_cast<const char*>(s), s.length());
}

// The password stays at its default, which the Dump expectations show as empty.
CRequestItem Item(const char* name, long size, const char* description = "")
{
    CRequestItem item;
    item.SetFileName(name).SetFileSize(size).SetDescription(description);
    return item;
}

// A tariff from 0:00 to 23:59:59 on every kind of day. The expected figures read unitCost in
// hundredths and unitLength in tenths of a second: 12 per 600 is 0.12 for each minute begun.
CPhoneCharge AllDay(const char* description, int unitCost, int unitLength, int region = 0)
{
    return CPhoneCharge(description, unitCost, unitLength, region, everyDay, ITime(0, 0), ITime(23, 59, 59));
}

// File names in the map's own order, which the expectations show to be sorted by name.
std::vector<std::string> Names(const Requests& requests)
{
    std::vector<std::string> names;
    Requests::Cursor cursor(requests);
    forCursor(cursor) {
        names.push_back(Str(cursor.element().FileName()));
    }
    return names;
}

// Row texts of the dialog's list widget, top to bottom.
std::vector<std::string> Entries(const IWindow& dialog)
{
    auto* list = qobject_cast<QListWidget*>(DialogDriver::control(dialog, CRequestListDlg::listId));
    std::vector<std::string> texts;
    for (int row = 0; row < list->count(); ++row)
        texts.push_back(list->item(row)->text().toStdString());
    return texts;
}

// Current row of the list widget, -1 when none is selected.
int Selected(const IWindow& dialog)
{
    return qobject_cast<QListWidget*>(DialogDriver::control(dialog, CRequestListDlg::listId))->currentRow();
}

std::string Text(const IWindow& dialog, unsigned long id)
{
    return Str(DialogDriver::text(dialog, id));
}

// Count, sizes, time and cost as the dialog shows them.
std::vector<std::string> Figures(const IWindow& dialog)
{
    std::vector<std::string> figures;
    for (unsigned long id : {CRequestListDlg::countId, CRequestListDlg::sizesId, CRequestListDlg::timeId,
                             CRequestListDlg::costId})
        figures.push_back(Text(dialog, id));
    return figures;
}

// Enabled state of Edit, Delete and Bulk change, in that order.
std::vector<bool> ButtonsEnabled(const IWindow& dialog)
{
    std::vector<bool> enabled;
    for (unsigned long id : {CRequestListDlg::editId, CRequestListDlg::deleteId, CRequestListDlg::bulkChangeId})
        enabled.push_back(DialogDriver::control(dialog, id)->isEnabled());
    return enabled;
}

// "name size description password" of every item, in the map's order.
std::vector<std::string> Dump(const Requests& requests)
{
    std::vector<std::string> items;
    Requests::Cursor cursor(requests);
    forCursor(cursor) {
        const CRequestItem& item = cursor.element();
        items.push_back(Str(item.FileName()) + " " + std::to_string(item.FileSize()) + " " +
                        Str(item.Description()) + " " + Str(item.Password()));
    }
    return items;
}

// An answer for the item dialog: fills name, size and description and confirms.
std::function<void(IFrameWindow&)> ItemAnswer(const char* name, const char* size, const char* description)
{
    // Keeps the pointers; every caller passes string literals, which outlive the returned
    // function.
    return [name, size, description](IFrameWindow& item) {
        DialogDriver::setText(item, CRequestItemDlg::nameId, name);
        DialogDriver::setText(item, CRequestItemDlg::sizeId, size);
        DialogDriver::setText(item, CRequestItemDlg::descriptionId, description);
        DialogDriver::press(item, DID_OK);
    };
}

// visualItemRect is in viewport coordinates, so the click goes to the viewport, at the centre of
// the row.
void DoubleClick(const IWindow& dialog, int row)
{
    auto* list = qobject_cast<QListWidget*>(DialogDriver::control(dialog, CRequestListDlg::listId));
    click(list->viewport(), list->visualItemRect(list->item(row)).center(), true);
}

// The key goes to the list widget, where the dialog handles Insert, Delete and Return.
void PressKey(const IWindow& dialog, Qt::Key key)
{
    QTest::keyClick(DialogDriver::control(dialog, CRequestListDlg::listId), key);
}

// Each test starts from fixed speeds and one all-day tariff of zone 0, the alias's zone, so time
// and cost are predictable; the saved configuration is restored afterwards.
class RequestListDlgTest : public testing::Test {
protected:
    RequestListDlgTest() : m_saved(config)
    {
        config.SetMyBPS(19200);
        config.SetCpsPercentage(90);
        config.PhoneCharge().removeAll();
        config.PhoneCharge().add(AllDay("Ortstarif", 12, 600));
        alias.SetFidoAddr("2:2400/7").SetSystem("Box of Files").SetCity("Kiel");
        // The estimate uses the lower of MyBPS and the alias's maximum; the cases show that an own
        // speed of 0 falls back to 1400 characters a second.
        alias.SetMaxBPS(19200);
        alias.SetPhoneZone(0);
    }
    ~RequestListDlgTest() override { config = m_saved; }

    // Three items of 1000, 2000 and 3000 bytes, 6000 in all, already in name order.
    void markThree()
    {
        requests.add(Item("UTIL1.ZIP", 1000, "first tool"));
        requests.add(Item("UTIL2.ZIP", 2000, "second tool"));
        requests.add(Item("UTIL3.ZIP", 3000, "third tool"));
    }

    // Shows the dialog modally on the map; answer drives it and ends it.
    unsigned long run(const std::function<void(IFrameWindow&)>& answer,
                      const std::function<void(DialogDriver&)>& moreAnswers = {})
    {
        // Answers are queued before the dialog is built: answer for the list dialog first, then
        // those from moreAnswers for the dialogs it opens, in the order they are expected to
        // appear.
        DialogDriver driver;
        driver.answerDialog(answer);
        if (moreAnswers)
            moreAnswers(driver);
        // The dialog gets the fixture's map, and the tests read that map after it closes to see
        // what OK or Cancel left there.
        CRequestListDlg dialog(&requests, alias, nullptr);
        const unsigned long result = dialog.showModally();
        EXPECT_EQ(driver.unexpected(), 0u);
        EXPECT_EQ(driver.pendingAnswers(), 0u);
        // Kept for tests that check which windows opened and in what order.
        seen = driver.seen();
        return result;
    }

    CConfig m_saved;
    Requests requests;
    CAlias alias;
    std::vector<DialogDriver::Seen> seen;
};

}  // namespace

TEST_F(RequestListDlgTest, EstimatesTimeAndCostInSixtyFourBits)
{
    // First case: 19200 bps at 90% is 2160 characters a second; 2000000 bytes need 9260 tenths,
    // shown as 0:15:26, and 9260 / 600 begins 16 units of 0.12, which is 1.92.
    struct Case {
        std::vector<long> sizes;
        long myBps;
        long aliasMaxBps;
        int percent;
        int unitLength;
        const char* time;
        const char* cost;
        const char* why;
    } cases[] = {
        {{2000000}, 19200, 19200, 90, 600, "0:15:26", "1.92 ", "2160 characters a second, 9260 tenths, 16 units"},
        {{1}, 19200, 19200, 90, 600, "0:00:00", "0.12 ", "one tenth of a second begins one unit"},
        {{}, 19200, 19200, 90, 600, "0:00:00", "0.00 ", "nothing to send costs nothing"},
        {{2000000}, 19200, 9600, 90, 600, "0:30:51", "3.72 ", "the alias's lower speed counts"},
        {{14000}, 19200, 19200, 0, 600, "0:00:10", "0.12 ", "no share of the speed: 1400 characters a second"},
        {{14000}, 0, 19200, 90, 600, "0:00:10", "0.12 ", "no speed: 1400 characters a second"},
        {{2000000}, 19200, 19200, 90, 0, "0:15:26", "?", "a unit length of 0 tells no cost"},
        {{2000000}, 19200, 19200, 90, -600, "0:15:26", "?", "nor does a negative one"},
        {{314572800}, 19200, 19200, 90, 600, "40:27:15", "291.36 ", "300 MB: ten times the bytes exceed 32 bits"},
        {{2000000000, 2000000000}, 19200, 19200, 90, 600, "514:24:11", "3703.80 ", "a total beyond 32 bits"},
    };
    // The dialog is only built, never shown, so the estimate comes from construction. With the
    // alias at 9600 the rate is 1080 a second: 18519 tenths, 0:30:51 and 31 units, 3.72.
    for (const Case& c : cases) {
        // Map and tariff are reset on each pass so the cases do not add up.
        requests.removeAll();
        for (size_t i = 0; i < c.sizes.size(); ++i)
            requests.add(Item(("FILE" + std::to_string(i) + ".ZIP").c_str(), c.sizes[i]));
        config.SetMyBPS(static_cast<int32_t>(c.myBps)).SetCpsPercentage(c.percent);
        alias.SetMaxBPS(c.aliasMaxBps);
        config.PhoneCharge().removeAll();
        config.PhoneCharge().add(AllDay("Ortstarif", 12, c.unitLength));
        CRequestListDlg dialog(&requests, alias, nullptr);
        EXPECT_EQ(Text(dialog, CRequestListDlg::timeId), c.time) << c.why;
        EXPECT_EQ(Text(dialog, CRequestListDlg::costId), c.cost) << c.why;
    }
}

TEST_F(RequestListDlgTest, AnEmptyListShowsZerosAndOffersNothingToChangeOrSend)
{
    // Only the list dialog is answered; a request dialog opened by Send would find no answer and
    // count as unexpected.
    EXPECT_EQ(run([](IFrameWindow& dialog) {
                  EXPECT_TRUE(Entries(dialog).empty());
                  EXPECT_EQ(Figures(dialog), (std::vector<std::string>{"0", "0 Bytes / 0 Bytes", "0:00:00", "0.00 "}));
                  EXPECT_EQ(ButtonsEnabled(dialog), (std::vector<bool>{false, false, false}));
                  EXPECT_EQ(Text(dialog, CRequestListDlg::descriptionId), "");
                  // Sending an empty list opens no request dialog.
                  DialogDriver::press(dialog, CRequestListDlg::sendId);
                  DialogDriver::press(dialog, DID_OK);
              }),
              static_cast<unsigned long>(DID_OK));
    // seen holds the list dialog alone.
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(RequestListDlgTest, SelectingAnEntryShowsItsDescriptionAndSize)
{
    markThree();
    CRequestListDlg dialog(&requests, alias, nullptr);
    EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"UTIL1.ZIP", "UTIL2.ZIP", "UTIL3.ZIP"}));
    EXPECT_EQ(Selected(dialog), 0);
    EXPECT_EQ(Text(dialog, CRequestListDlg::descriptionId), "first tool");
    // Selected size, then the total: 1000 bytes in full and 6000 as 5,8 kB (5.86, cut to one
    // decimal). 6000 / 2160 is 2.8 s, shown as 0:00:02, and one unit begun costs 0.12.
    EXPECT_EQ(Figures(dialog), (std::vector<std::string>{"3", "1.000 Bytes / 5,8 kB", "0:00:02", "0.12 "}));
    EXPECT_EQ(ButtonsEnabled(dialog), (std::vector<bool>{true, true, true}));
    // Row 2 holds 3000 bytes, shown as 2,9 kB.
    DialogDriver::selectItem(dialog, CRequestListDlg::listId, 2);
    EXPECT_EQ(Text(dialog, CRequestListDlg::descriptionId), "third tool");
    EXPECT_EQ(Text(dialog, CRequestListDlg::sizesId), "2,9 kB / 5,8 kB");
    // Shown only so an image of the dialog can be saved; nothing is checked against the image.
    dialog.show();
    DialogDriver::processEvents();
    DialogDriver::savePicture(dialog, "request-list-18");
}

TEST_F(RequestListDlgTest, TheTariffThatAppliesNowIsPreselected)
{
    // One of the two halves of the day applies at any moment; a tariff of
    // another zone that always applies and sorts last is passed over.
    config.PhoneCharge().removeAll();
    config.PhoneCharge().add(CPhoneCharge("Morgens", 10, 600, 1, everyDay, ITime(0, 0), ITime(12, 0)));
    config.PhoneCharge().add(CPhoneCharge("Abends", 20, 600, 1, everyDay, ITime(12, 0), ITime(0, 0)));
    config.PhoneCharge().add(AllDay("Zone zwei", 30, 600, 2));
    alias.SetPhoneZone(1);
    // If the hour changes while the dialog is being built, its choice cannot be predicted, so the
    // test tries once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const unsigned before = ITime::now().hours();
        CRequestListDlg dialog(&requests, alias, nullptr);
        if (ITime::now().hours() != before)
            continue;  // noon or midnight passed while the dialog chose
        // Zone 1 is the alias's zone; the test expects Morgens before noon and Abends for every
        // hour from 12 on.
        EXPECT_EQ(Text(dialog, CRequestListDlg::tariffId), before < 12 ? "Morgens" : "Abends");
        return;
    }
    FAIL() << "the hour changed twice";
}

TEST_F(RequestListDlgTest, TodaysKindOfDayChoosesBetweenWeekdayAndWeekendTariffs)
{
    // Saturday and Sunday are the weekend; the later tariff would win if both applied.
    const auto weekday = []() {
        // tm_wday runs from 0 for Sunday to 6 for Saturday, hence the check for 0 or 6 below.
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local.tm_wday;
    };
    config.PhoneCharge().removeAll();
    // Both tariffs are in zone 4, the alias's zone; they differ only in kind of day, 0 and 1.
    config.PhoneCharge().add(CPhoneCharge("Werktags", 10, 600, 4, 0, ITime(0, 0), ITime(23, 59, 59)));
    config.PhoneCharge().add(CPhoneCharge("Wochenende", 20, 600, 4, 1, ITime(0, 0), ITime(23, 59, 59)));
    alias.SetPhoneZone(4);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int before = weekday();
        CRequestListDlg dialog(&requests, alias, nullptr);
        if (weekday() != before)
            continue;  // midnight passed while the dialog chose
        EXPECT_EQ(Text(dialog, CRequestListDlg::tariffId), before == 0 || before == 6 ? "Wochenende" : "Werktags");
        return;
    }
    FAIL() << "the day changed twice";
}

TEST_F(RequestListDlgTest, WithoutAnApplyingTariffTheFirstIsTakenAndWithoutTariffsNothingIsEstimated)
{
    requests.add(Item("BIG.ZIP", 2000000));
    config.PhoneCharge().removeAll();
    // Both tariffs are in zone 3 while the alias stays in zone 0, so neither applies and the first
    // is taken: 9260 / 300 begins 31 units at 0.24, which is 7.44.
    config.PhoneCharge().add(AllDay("Fern", 24, 300, 3));
    config.PhoneCharge().add(AllDay("Nah", 12, 600, 3));
    {
        CRequestListDlg dialog(&requests, alias, nullptr);
        EXPECT_EQ(Text(dialog, CRequestListDlg::tariffId), "Fern");
        EXPECT_EQ(Text(dialog, CRequestListDlg::costId), "7.44 ");
    }
    // With no tariffs the box is empty, and time and cost both show a dash.
    config.PhoneCharge().removeAll();
    CRequestListDlg dialog(&requests, alias, nullptr);
    auto* tariffs = qobject_cast<QComboBox*>(DialogDriver::control(dialog, CRequestListDlg::tariffId));
    EXPECT_EQ(tariffs->count(), 0);
    EXPECT_EQ(Text(dialog, CRequestListDlg::timeId), "-");
    EXPECT_EQ(Text(dialog, CRequestListDlg::costId), "-");
}

TEST_F(RequestListDlgTest, OnlyAConfirmedTariffChangesTheCost)
{
    requests.add(Item("BIG.ZIP", 2000000));
    // Added after Ortstarif, and both apply all day in zone 0, so Teuer is preselected: 31 units
    // of 300 tenths at 0.48 give 14.88.
    config.PhoneCharge().add(AllDay("Teuer", 48, 300));
    CRequestListDlg dialog(&requests, alias, nullptr);
    ASSERT_EQ(Text(dialog, CRequestListDlg::tariffId), "Teuer");
    EXPECT_EQ(Text(dialog, CRequestListDlg::costId), "14.88 ");
    auto* tariffs = qobject_cast<QComboBox*>(DialogDriver::control(dialog, CRequestListDlg::tariffId));
    // setCurrentIndex moves the selection without the choice that selectItem makes, so the cost
    // stays.
    tariffs->setCurrentIndex(0);
    EXPECT_EQ(Text(dialog, CRequestListDlg::costId), "14.88 ") << "a selection alone recomputes nothing";
    DialogDriver::selectItem(dialog, CRequestListDlg::tariffId, 0);
    // Ortstarif chosen: 16 units of 600 tenths at 0.12, which is 1.92.
    EXPECT_EQ(Text(dialog, CRequestListDlg::costId), "1.92 ");
}

TEST_F(RequestListDlgTest, DeletingSelectsTheNextEntryOrTheNewLastAndCancelKeepsTheBrowsersMap)
{
    markThree();
    EXPECT_EQ(run([](IFrameWindow& dialog) {
                  // Deleting the last entry selects the new last; 2000 of the 3000 bytes left show
                  // as 1,9 kB / 2,9 kB.
                  DialogDriver::selectItem(dialog, CRequestListDlg::listId, 2);
                  DialogDriver::press(dialog, CRequestListDlg::deleteId);
                  EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"UTIL1.ZIP", "UTIL2.ZIP"}));
                  EXPECT_EQ(Selected(dialog), 1) << "the new last entry";
                  EXPECT_EQ(Text(dialog, CRequestListDlg::descriptionId), "second tool");
                  EXPECT_EQ(Figures(dialog)[0], "2");
                  EXPECT_EQ(Text(dialog, CRequestListDlg::sizesId), "1,9 kB / 2,9 kB");

                  DialogDriver::selectItem(dialog, CRequestListDlg::listId, 0);
                  // The Delete key acts like the button; the entry that moves up into row 0
                  // becomes selected.
                  PressKey(dialog, Qt::Key_Delete);
                  EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"UTIL2.ZIP"}));
                  EXPECT_EQ(Selected(dialog), 0) << "the entry now at the deleted one's place";
                  EXPECT_EQ(Text(dialog, CRequestListDlg::descriptionId), "second tool");

                  DialogDriver::press(dialog, CRequestListDlg::deleteId);
                  EXPECT_TRUE(Entries(dialog).empty());
                  EXPECT_EQ(Text(dialog, CRequestListDlg::descriptionId), "");
                  EXPECT_EQ(Figures(dialog), (std::vector<std::string>{"0", "0 Bytes / 0 Bytes", "0:00:00", "0.00 "}));
                  EXPECT_EQ(ButtonsEnabled(dialog), (std::vector<bool>{false, false, false}));
                  // Everything above happened only on the dialog's working list.
                  DialogDriver::press(dialog, DID_CANCEL);
              }),
              static_cast<unsigned long>(DID_CANCEL));
    EXPECT_EQ(Names(requests), (std::vector<std::string>{"UTIL1.ZIP", "UTIL2.ZIP", "UTIL3.ZIP"}));
}

TEST_F(RequestListDlgTest, OkWritesTheWorkingListBack)
{
    markThree();
    EXPECT_EQ(run([](IFrameWindow& dialog) {
                  DialogDriver::selectItem(dialog, CRequestListDlg::listId, 1);
                  DialogDriver::press(dialog, CRequestListDlg::deleteId);
                  DialogDriver::press(dialog, DID_OK);
              }),
              static_cast<unsigned long>(DID_OK));
    EXPECT_EQ(Names(requests), (std::vector<std::string>{"UTIL1.ZIP", "UTIL3.ZIP"}));
    // elementAtPosition counts from 1, so position 2 is UTIL3.ZIP once UTIL2.ZIP is gone.
    EXPECT_EQ(Str(requests.elementAtPosition(2).Description()), "third tool");
}

TEST_F(RequestListDlgTest, AddedEntriesTakeTheirPlaceInNameOrderAndEachShowsItsOwnDescription)
{
    markThree();
    EXPECT_EQ(run(
                  [](IFrameWindow& dialog) {
                      // With UTIL2.ZIP selected, Add takes the first queued item answer (AAA.ZIP,
                      // 4000); it sorts first and pushes the selection to row 2, and the total of
                      // 10000 bytes shows as 9,7 kB.
                      DialogDriver::selectItem(dialog, CRequestListDlg::listId, 1);
                      DialogDriver::press(dialog, CRequestListDlg::addId);
                      EXPECT_EQ(Entries(dialog),
                                (std::vector<std::string>{"AAA.ZIP", "UTIL1.ZIP", "UTIL2.ZIP", "UTIL3.ZIP"}));
                      EXPECT_EQ(Selected(dialog), 2) << "the selected entry stays selected";
                      EXPECT_EQ(Text(dialog, CRequestListDlg::descriptionId), "second tool");
                      EXPECT_EQ(Figures(dialog)[0], "4");
                      EXPECT_EQ(Text(dialog, CRequestListDlg::sizesId), "1,9 kB / 9,7 kB");
                      const std::vector<std::string> descriptions{"the first", "first tool", "second tool",
                                                                  "third tool"};
                      // Going from the bottom row up checks that each row, the new one included,
                      // shows its own description.
                      for (int row = 3; row >= 0; --row) {
                          DialogDriver::selectItem(dialog, CRequestListDlg::listId, row);
                          EXPECT_EQ(Text(dialog, CRequestListDlg::descriptionId), descriptions[row]) << row;
                      }
                      // A name the list holds already adds nothing.
                      PressKey(dialog, Qt::Key_Insert);
                      // The second queued answer offers UTIL2.ZIP again; it is dropped, and the
                      // 2000-byte original survives in the dump below.
                      EXPECT_EQ(Entries(dialog).size(), 4u);
                      EXPECT_EQ(Figures(dialog)[0], "4");
                      DialogDriver::press(dialog, DID_OK);
                  },
                  [](DialogDriver& driver) {
                      driver.answerDialog(ItemAnswer("AAA.ZIP", "4000", "the first"));
                      driver.answerDialog(ItemAnswer("UTIL2.ZIP", "1", "a twin"));
                  }),
              static_cast<unsigned long>(DID_OK));
    // Dump puts the password after a space, so an empty one leaves a trailing space.
    EXPECT_EQ(Dump(requests), (std::vector<std::string>{"AAA.ZIP 4000 the first ", "UTIL1.ZIP 1000 first tool ",
                                                        "UTIL2.ZIP 2000 second tool ", "UTIL3.ZIP 3000 third tool "}));
}

TEST_F(RequestListDlgTest, TheFirstEntryAddedToAnEmptyListIsSelectedAndCanBeChanged)
{
    EXPECT_EQ(run(
                  [](IFrameWindow& dialog) {
                      // Insert on an empty list opens the item dialog. The new entry is selected
                      // and enables all three buttons, and its 2000000 bytes give the first
                      // estimate case's 0:15:26 and 1.92.
                      PressKey(dialog, Qt::Key_Insert);
                      EXPECT_EQ(Entries(dialog), std::vector<std::string>{"NEW.ZIP"});
                      EXPECT_EQ(Selected(dialog), 0);
                      EXPECT_EQ(Text(dialog, CRequestListDlg::descriptionId), "new file");
                      EXPECT_EQ(ButtonsEnabled(dialog), (std::vector<bool>{true, true, true}));
                      EXPECT_EQ(Figures(dialog), (std::vector<std::string>{"1", "1,9 MB / 1,9 MB", "0:15:26", "1.92 "}));
                      DialogDriver::press(dialog, DID_OK);
                  },
                  [](DialogDriver& driver) { driver.answerDialog(ItemAnswer("NEW.ZIP", "2000000", "new file")); }),
              static_cast<unsigned long>(DID_OK));
    EXPECT_EQ(Dump(requests), std::vector<std::string>{"NEW.ZIP 2000000 new file "});
}

TEST_F(RequestListDlgTest, AnEditedEntryMovesToItsNameAndARenameOntoAnotherEntryIsDiscarded)
{
    markThree();
    EXPECT_EQ(run(
                  [](IFrameWindow& dialog) {
                      // Enter on the first entry renames it past the others.
                      PressKey(dialog, Qt::Key_Return);
                      // ZIP.ZIP sorts after UTIL3.ZIP, so the edited entry moves to row 2 and
                      // stays selected; 5000 bytes are 4,8 kB of 10000, 9,7 kB.
                      EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"UTIL2.ZIP", "UTIL3.ZIP", "ZIP.ZIP"}));
                      EXPECT_EQ(Selected(dialog), 2);
                      EXPECT_EQ(Text(dialog, CRequestListDlg::descriptionId), "renamed");
                      EXPECT_EQ(Text(dialog, CRequestListDlg::sizesId), "4,8 kB / 9,7 kB");
                      // A double click renames the second onto the third: nothing changes.
                      DoubleClick(dialog, 1);
                      // The second answer renames UTIL3.ZIP to UTIL2.ZIP, a name already held, so
                      // the whole edit is dropped and UTIL3.ZIP keeps its size and description.
                      EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"UTIL2.ZIP", "UTIL3.ZIP", "ZIP.ZIP"}));
                      DialogDriver::selectItem(dialog, CRequestListDlg::listId, 1);
                      EXPECT_EQ(Text(dialog, CRequestListDlg::descriptionId), "third tool");
                      EXPECT_EQ(Text(dialog, CRequestListDlg::sizesId), "2,9 kB / 9,7 kB");
                      // The edit button keeps the name and changes the rest.
                      DialogDriver::selectItem(dialog, CRequestListDlg::listId, 0);
                      // The third answer keeps the name UTIL2.ZIP and sets 0 bytes; the total
                      // becomes 3000 + 5000 = 8000 bytes, 7,8 kB.
                      DialogDriver::press(dialog, CRequestListDlg::editId);
                      EXPECT_EQ(Text(dialog, CRequestListDlg::descriptionId), "kept its name");
                      EXPECT_EQ(Text(dialog, CRequestListDlg::sizesId), "0 Bytes / 7,8 kB");
                      DialogDriver::press(dialog, DID_OK);
                  },
                  [](DialogDriver& driver) {
                      // This answer also checks that the item dialog opened filled from the entry
                      // being edited.
                      driver.answerDialog([](IFrameWindow& item) {
                          EXPECT_EQ(Text(item, CRequestItemDlg::nameId), "UTIL1.ZIP");
                          EXPECT_EQ(Text(item, CRequestItemDlg::descriptionId), "first tool");
                          ItemAnswer("ZIP.ZIP", "5000", "renamed")(item);
                      });
                      driver.answerDialog(ItemAnswer("UTIL2.ZIP", "9", "a twin"));
                      driver.answerDialog(ItemAnswer("UTIL2.ZIP", "0", "kept its name"));
                  }),
              static_cast<unsigned long>(DID_OK));
    EXPECT_EQ(Dump(requests), (std::vector<std::string>{"UTIL2.ZIP 0 kept its name ", "UTIL3.ZIP 3000 third tool ",
                                                        "ZIP.ZIP 5000 renamed "}));
}

TEST_F(RequestListDlgTest, CancelAfterAddsEditsDeletesAndABulkChangeLeavesTheBrowsersMapAsItWas)
{
    markThree();
    const std::vector<std::string> before = Dump(requests);
    EXPECT_EQ(run(
                  [](IFrameWindow& dialog) {
                      // UTIL0.ZIP sorts before UTIL1.ZIP, which stays selected, so Edit renames
                      // UTIL1.ZIP to AAA.ZIP; row 3 is then UTIL3.ZIP, which is deleted.
                      DialogDriver::press(dialog, CRequestListDlg::addId);
                      DialogDriver::press(dialog, CRequestListDlg::editId);
                      DialogDriver::selectItem(dialog, CRequestListDlg::listId, 3);
                      DialogDriver::press(dialog, CRequestListDlg::deleteId);
                      DialogDriver::press(dialog, CRequestListDlg::bulkChangeId);
                      // The edit renamed the entry selected before the addition.
                      EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"AAA.ZIP", "UTIL0.ZIP", "UTIL2.ZIP"}));
                      DialogDriver::press(dialog, DID_CANCEL);
                  },
                  [](DialogDriver& driver) {
                      driver.answerDialog(ItemAnswer("UTIL0.ZIP", "10", "added"));
                      driver.answerDialog(ItemAnswer("AAA.ZIP", "20", "edited"));
                      driver.answerDialog([](IFrameWindow& bulk) {
                          // Rows 0 and 2 are both selected before the password is set, so the
                          // change reaches two entries.
                          DialogDriver::selectItem(bulk, CGlobalChangesDlg::listId, 0);
                          DialogDriver::selectItem(bulk, CGlobalChangesDlg::listId, 2);
                          DialogDriver::setText(bulk, CGlobalChangesDlg::passwordId, "SECRET");
                          DialogDriver::press(bulk, DID_OK);
                      });
                  }),
              static_cast<unsigned long>(DID_CANCEL));
    // None of the add, edit, delete or bulk change reached the map.
    EXPECT_EQ(Dump(requests), before);
}

TEST_F(RequestListDlgTest, ABulkChangeReachesTheBrowsersMapOnOk)
{
    markThree();
    EXPECT_EQ(run(
                  [](IFrameWindow& dialog) {
                      DialogDriver::press(dialog, CRequestListDlg::bulkChangeId);
                      EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"UTIL1.ZIP", "UTIL2.ZIP", "UTIL3.ZIP"}));
                      DialogDriver::press(dialog, DID_OK);
                  },
                  [](DialogDriver& driver) {
                      driver.answerDialog([](IFrameWindow& bulk) {
                          DialogDriver::selectItem(bulk, CGlobalChangesDlg::listId, 0);
                          DialogDriver::selectItem(bulk, CGlobalChangesDlg::listId, 2);
                          DialogDriver::setText(bulk, CGlobalChangesDlg::passwordId, "SECRET");
                          DialogDriver::press(bulk, DID_OK);
                      });
                  }),
              static_cast<unsigned long>(DID_OK));
    // Rows 0 and 2 got the password; UTIL2.ZIP kept its empty one.
    EXPECT_EQ(Dump(requests), (std::vector<std::string>{"UTIL1.ZIP 1000 first tool SECRET",
                                                        "UTIL2.ZIP 2000 second tool ",
                                                        "UTIL3.ZIP 3000 third tool SECRET"}));
}

class RequestListSend : public RequestListDlgTest {
protected:
    // The outbound is pointed at a temporary directory, so the request file written on Send can be
    // read back from dir.
    RequestListSend() { UseTemporaryOutbound(dir); }

    TempDir dir;
};

TEST_F(RequestListSend, AWrittenRequestEmptiesBothListsEvenAfterCancel)
{
    markThree();
    EXPECT_EQ(run(
                  [](IFrameWindow& dialog) {
                      DialogDriver::selectItem(dialog, CRequestListDlg::listId, 1);
                      DialogDriver::press(dialog, CRequestListDlg::deleteId);
                      // With UTIL2.ZIP deleted, Send opens the request dialog, answered with OK,
                      // and then a message box answered with enter; after that the working list is
                      // empty.
                      DialogDriver::press(dialog, CRequestListDlg::sendId);
                      EXPECT_TRUE(Entries(dialog).empty());
                      EXPECT_EQ(ButtonsEnabled(dialog), (std::vector<bool>{false, false, false}));
                      DialogDriver::press(dialog, DID_CANCEL);
                  },
                  [](DialogDriver& driver) {
                      driver.answerDialog([](IFrameWindow& request) { DialogDriver::press(request, DID_OK); });
                      driver.answerMessageBox(IMessageBox::enter);
                  }),
              static_cast<unsigned long>(DID_CANCEL));
    // The list dialog, the request dialog, then the message box with resource string 5027.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].id, requestDialogId);
    EXPECT_EQ(seen[2].text, IApplication::current().userResourceLibrary().loadString(5027));
    // Cancel on the list dialog brought nothing back, because sending had already emptied the map.
    EXPECT_TRUE(requests.isEmpty()) << "the written request reached the browser's map at once";
    const std::string request = dir.read("out/09600007.req");
    // The file holds only what the working list held at Send.
    EXPECT_NE(request.find("UTIL1.ZIP"), std::string::npos);
    EXPECT_EQ(request.find("UTIL2.ZIP"), std::string::npos) << "deleted in the list before sending";
    EXPECT_NE(request.find("UTIL3.ZIP"), std::string::npos);
}

TEST_F(RequestListSend, DiscardInTheRequestDialogEmptiesOnlyTheWorkingList)
{
    markThree();
    EXPECT_EQ(run(
                  [](IFrameWindow& dialog) {
                      DialogDriver::press(dialog, CRequestListDlg::sendId);
                      EXPECT_TRUE(Entries(dialog).empty());
                      DialogDriver::press(dialog, DID_CANCEL);
                  },
                  [](DialogDriver& driver) {
                      driver.answerDialog([](IFrameWindow& request) {
                          // This button ends the request dialog without writing a file.
                          DialogDriver::press(request, requestDiscardButton);
                      });
                  }),
              static_cast<unsigned long>(DID_CANCEL));
    EXPECT_EQ(Names(requests), (std::vector<std::string>{"UTIL1.ZIP", "UTIL2.ZIP", "UTIL3.ZIP"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "out/09600007.req"));
}

TEST_F(RequestListDlgTest, TheHelpKeyShowsTheRequestListPanel)
{
    // The owner carries a help window, and the dialog is built with this owner; WM_HELP sent to
    // the dialog records the panel shown there.
    IFrameWindow owner{1, IWindow::desktopWindow(), nullptr, IRectangle(), IFrameWindow::defaultStyle()};
    CHelpWindow help(&owner, 1);
    markThree();
    unsigned long panel = 0;
    DialogDriver driver;
    driver.answerDialog([&](IFrameWindow& dialog) {
        dialog.sendEvent(WM_HELP);
        panel = help.helpWindow()->shownPanel();
        help.helpWindow()->hide();
        DialogDriver::press(dialog, DID_CANCEL);
    });
    CRequestListDlg dialog(&requests, alias, &owner);
    EXPECT_EQ(dialog.showModally(), static_cast<unsigned long>(DID_CANCEL));
    EXPECT_EQ(panel, 10018u);
}

TEST(RequestListFromTheBrowser, TheCommandAndAClickOfButtonTwoOpenItOnTheMarks)
{
    BrowserFixture browser("UTIL1.ZIP   1000 first tool\n"
                           "UTIL2.ZIP   2000 second tool\n"
                           "GAME1.ZIP   3000 a game\n",
                           10, 40);
    browser.view->gotoLine(0, 0, 1);
    // Without a dialog, OnAddItem marks the cursor line and moves the cursor on, so two calls mark
    // UTIL1.ZIP and UTIL2.ZIP.
    browser.view->OnAddItem(0);
    browser.view->OnAddItem(0);
    DialogDriver driver;
    driver.answerDialog([](IFrameWindow& dialog) {
        EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"UTIL1.ZIP", "UTIL2.ZIP"}));
        EXPECT_EQ(Text(dialog, CRequestListDlg::descriptionId), "first tool");
        DialogDriver::press(dialog, DID_CANCEL);
    });
    // The list opens on the browser's marks; Cancel leaves them as they are.
    DialogDriver::command(browser.frame, requestListCommand);
    EXPECT_EQ(driver.seen().size(), 1u);

    DialogDriver::processEvents();
    // Messages from the first opening are let through and counted, so that only those after the
    // right click are searched for fuel-bar updates.
    const size_t before = browser.frameMessages.messages.size();
    driver.answerDialog([](IFrameWindow& dialog) {
        DialogDriver::press(dialog, CRequestListDlg::deleteId);
        DialogDriver::press(dialog, DID_OK);
    });
    // A right click on the view opens the list again; Delete removes the selected first entry and
    // OK writes the rest back.
    QTest::mouseClick(browser.view->widget(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(driver.seen().size(), 2u);
    EXPECT_EQ(driver.unexpected(), 0u);
    EXPECT_EQ(Names(browser.view->RequestMap()), std::vector<std::string>{"UTIL2.ZIP"});
    DialogDriver::processEvents();
    bool fuelBarsUpdated = false;
    // Any fuel-bar message after the count taken before counts as an update.
    for (size_t i = before; i < browser.frameMessages.messages.size(); ++i)
        fuelBarsUpdated = fuelBarsUpdated || browser.frameMessages.messages[i].id == CBrowserWindow::fuelBarId;
    EXPECT_TRUE(fuelBarsUpdated);
}
