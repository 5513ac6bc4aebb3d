/*
 * Drives the tariffs page of the setup dialog through its controls and checks what it shows and
 * what its ReadData writes into the shared config. The fixture constructor seeds config with three
 * regions and two tariffs, so every test starts from the same rows, and open() has to run before
 * any control is touched. Helpers read the list and the region box back as strings, render
 * config's tariffs on one line each, fill and submit the add fields while collecting message box
 * texts, and script the regions dialog. One test checks the time parser and formatter on their
 * own.
 */
#include "SetupFixture.h"

#include "DialogDriver.h"
#include "PageCharges.h"
#include "TimeText.h"
#include "WindowMessages.h"

#include <QComboBox>
#include <QListWidget>

#include <functional>
#include <initializer_list>

namespace {

// Control ids on the tariffs page, passed to DialogDriver::control and the other DialogDriver
// helpers.
constexpr unsigned long descriptionField = 236;
constexpr unsigned long unitCostField = 267;
constexpr unsigned long unitLengthField = 268;
constexpr unsigned long startField = 314;
constexpr unsigned long endField = 315;
constexpr unsigned long chargeList = 119;
constexpr unsigned long regionBox = 316;
constexpr unsigned long weekendBox = 269;
constexpr unsigned long weekdayBox = 270;
constexpr unsigned long addButton = 271;
constexpr unsigned long deleteButton = 241;
constexpr unsigned long regionsButton = 317;

// Ids inside the regions dialog; they share values with regionBox and chargeList, but they are
// looked up in the dialog window, not on the page.
constexpr unsigned long regionField = 316;
constexpr unsigned long regionList = 119;
constexpr unsigned long changeRegionButton = 238;

class PageChargesTest : public SetupFixture {
protected:
    PageChargesTest()
    {
        // Regions are positional: City, Regional and Fern get the indices 0, 1 and 2, and a
        // tariff's region number refers to these positions.
        config.Region().removeAll();
        for (const char* region : {"City", "Regional", "Fern"})
            config.Region().addAsLast(region);
        config.PhoneCharge().removeAll();
        // The arguments run description, unit cost, unit length, region, days, start and end, the
        // same order stored() prints them in. Nacht is region 2 with days 2, and Abend is region 1
        // with days 0.
        config.PhoneCharge().add(CPhoneCharge("Nacht", 12, 2400, 2, 2, ITime(21, 0), ITime(5, 0)));
        config.PhoneCharge().add(CPhoneCharge("Abend", 12, 900, 1, 0, ITime(18, 0), ITime(21, 0)));
    }

    // dynamic_cast on a reference throws std::bad_cast if the page with that id is not a
    // CPageCharges.
    CPageCharges& charges() const { return dynamic_cast<CPageCharges&>(page(chargesPage)); }
    QListWidget* list() const { return qobject_cast<QListWidget*>(DialogDriver::control(charges(), chargeList)); }
    QComboBox* regions() const { return qobject_cast<QComboBox*>(DialogDriver::control(charges(), regionBox)); }
    // Row texts in display order, which after an add can differ from the sorted order of config.
    std::vector<std::string> rows() const
    {
        std::vector<std::string> result;
        for (int i = 0; i < list()->count(); ++i)
            result.push_back(list()->item(i)->text().toStdString());
        return result;
    }
    // The tariffs of config, each as "description cost/length region days start-end".
    static std::vector<std::string> stored()
    {
        std::vector<std::string> result;
        // The cursor walks a sorted map keyed by description, so the result is in key order,
        // unlike rows().
        ISortedMap<CPhoneCharge, IString>::Cursor charge(config.PhoneCharge());
        for (charge.setToFirst(); charge.isValid(); charge.setToNext()) {
            const CPhoneCharge& c = charge.element();
            result.push_back(std::string(IString::format("%s %d/%d r%d d%d %s-%s", static_cast<const char*>(c.Description()),
                                                         c.UnitCost(), c.UnitLength(), c.Region(), c.Days(),
                                                         static_cast<const char*>(TimeText(c.StartTime())),
                                                         static_cast<const char*>(TimeText(c.EndTime())))));
        }
        return result;
    }
    static std::vector<std::string> storedRegions()
    {
        std::vector<std::string> result;
        // Regions in stored order; these positions are what a tariff's region field indexes.
        ISequence<IString>::Cursor region(config.Region());
        for (region.setToFirst(); region.isValid(); region.setToNext())
            result.emplace_back(region.element());
        return result;
    }
    // Fills the fields and presses add; returns the texts of the message boxes.
    std::vector<IString> add(const char* description, const char* cost, const char* length, const char* start,
                             const char* end, int region, bool weekend, bool weekday)
    {
        DialogDriver::setText(charges(), descriptionField, description);
        DialogDriver::setText(charges(), unitCostField, cost);
        DialogDriver::setText(charges(), unitLengthField, length);
        DialogDriver::setText(charges(), startField, start);
        DialogDriver::setText(charges(), endField, end);
        // The region is chosen by its index in the box, so 0 is the first region listed.
        regions()->setCurrentIndex(region);
        DialogDriver::setChecked(charges(), weekendBox, weekend);
        DialogDriver::setChecked(charges(), weekdayBox, weekday);
        // The driver has to exist before the press, so that boxes raised during it are answered
        // with ok and recorded rather than left waiting.
        DialogDriver driver;
        driver.answerMessageBox(IMessageBox::ok);
        DialogDriver::press(charges(), addButton);
        std::vector<IString> texts;
        for (const DialogDriver::Seen& seen : driver.seen())
            texts.push_back(seen.text);
        return texts;
    }
    // Opens the regions dialog and plays the user in it with act.
    void editRegions(const std::function<void(IFrameWindow&)>& act)
    {
        DialogDriver driver;
        // act is captured by copy, so the lambda does not depend on the caller's reference while
        // the dialog is being answered during the press.
        driver.answerDialog([act](IFrameWindow& dialog) { act(dialog); });
        DialogDriver::press(charges(), regionsButton);
        // A window the driver was not told to answer would be counted here.
        EXPECT_EQ(driver.unexpected(), 0u);
    }
};

// Rows are sorted by description, so Abend comes first and is selected at open. Its region 1 shows
// Regional, and days 0 shows weekday checked and weekend unchecked. Selecting Nacht (days 2)
// checks both boxes and shows the end 5:00 with no leading zero.
TEST_F(PageChargesTest, ShowsTheTariffsByDescriptionAndTheSelectedOneInTheFields)
{
    open();
    EXPECT_EQ(rows(), (std::vector<std::string>{"Abend", "Nacht"}));
    EXPECT_EQ(regions()->count(), 3);
    EXPECT_EQ(DialogDriver::text(charges(), descriptionField), "Abend");
    EXPECT_EQ(DialogDriver::text(charges(), unitLengthField), "900");
    EXPECT_EQ(DialogDriver::text(charges(), startField), "18:00");
    EXPECT_EQ(regions()->currentText(), "Regional");
    EXPECT_FALSE(DialogDriver::isChecked(charges(), weekendBox));
    EXPECT_TRUE(DialogDriver::isChecked(charges(), weekdayBox));

    DialogDriver::selectItem(charges(), chargeList, 1);
    EXPECT_EQ(DialogDriver::text(charges(), unitCostField), "12");
    EXPECT_EQ(DialogDriver::text(charges(), endField), "5:00");
    EXPECT_EQ(regions()->currentText(), "Fern");
    EXPECT_TRUE(DialogDriver::isChecked(charges(), weekendBox));
    EXPECT_TRUE(DialogDriver::isChecked(charges(), weekdayBox));
}

TEST_F(PageChargesTest, AddTakesANewDescriptionAndOverwritesAListedOne)
{
    open();
    // Mittag with weekend only is stored with days 1. Nacht with neither box checked is stored
    // with days 0 and overwrites the listed Nacht, while lowercase nacht is a separate key.
    EXPECT_TRUE(add("Mittag", "23", "150", "12:00", "14:30", 0, true, false).empty());
    EXPECT_TRUE(add("Nacht", "10", "3000", "22:00", "6:00", 1, false, false).empty());
    EXPECT_TRUE(add("nacht", "8", "60", "0", "1:05", 2, true, true).empty());
    // A zero or negative cost, a zero length and an empty description are refused, so none of
    // these rows appear; their message boxes are not checked.
    for (const char* cost : {"0", "-5"})
        add("Teuer", cost, "60", "0:00", "1:00", 0, false, true);
    add("Kurz", "12", "0", "0:00", "1:00", 0, false, true);
    add("", "12", "60", "0:00", "1:00", 0, false, true);
    // New rows are appended after the existing ones instead of being sorted in, and the
    // overwritten Nacht keeps its position.
    EXPECT_EQ(rows(), (std::vector<std::string>{"Abend", "Nacht", "Mittag", "nacht"}));
    EXPECT_TRUE(list()->item(0)->isSelected()) << "the selection does not move";

    charges().ReadData();
    // Keys sort by byte value, so the uppercase Nacht comes before the lowercase nacht.
    EXPECT_EQ(stored(), (std::vector<std::string>{"Abend 12/900 r1 d0 18:00-21:00", "Mittag 23/150 r0 d1 12:00-14:30",
                                                  "Nacht 10/3000 r1 d0 22:00-6:00", "nacht 8/60 r2 d2 0:00-1:05"}));
}

TEST_F(PageChargesTest, TimesThatAreNoTimeOfDayAreRefused)
{
    open();
    // Each bad start time has to raise exactly one box containing Text(5093) and add nothing.
    // 24:00 is refused because hours stop at 23.
    for (const char* time : {"25:00", "12:75", "24:00", "-1:00", "ab", "", "7:5x", "123"}) {
        const std::vector<IString> boxes = add("Falsch", "12", "60", time, "1:00", 0, false, true);
        ASSERT_EQ(boxes.size(), 1u) << time;
        // indexOf gives a position, and the check treats any non-zero result as the text being
        // found.
        EXPECT_NE(boxes[0].indexOf(Text(5093)), 0u) << time;
        EXPECT_EQ(list()->count(), 2) << time;
    }
    // An invalid end time is refused in the same way, and the list keeps its two rows.
    add("Falsch", "12", "60", "1:00", "23:60", 0, false, true);
    EXPECT_EQ(list()->count(), 2);
}

TEST(TimeText, ReadsAndWritesHoursAndMinutes)
{
    struct Case {
        const char* text;
        bool isTime;
        const char* shown;
    };
    // Single-digit minutes and spaces around the parts are accepted and normalised, and a bare
    // hour means minute 0. A sign, an empty part or a third part is refused.
    const Case cases[] = {
        {"7:05", true, "7:05"},   {"07:5", true, "7:05"},  {" 9 : 30 ", true, "9:30"}, {"8", true, "8:00"},
        {"0:00", true, "0:00"},   {"23:59", true, "23:59"}, {"24:00", false, ""},      {"12:60", false, ""},
        {"+1:00", false, ""},     {"1:", false, ""},       {":30", false, ""},       {"1:2:3", false, ""},
    };
    for (const Case& c : cases) {
        // 4711 seconds is a marker: a refused text has to leave the time exactly as it was.
        ITime time(4711);
        EXPECT_EQ(ReadTimeText(c.text, time), c.isTime) << c.text;
        if (c.isTime)
            EXPECT_EQ(TimeText(time), c.shown) << c.text;
        else
            EXPECT_EQ(time.asSeconds(), 4711u) << c.text;
    }
    // Seconds are dropped, not rounded, so 23:59:59 still shows as 23:59.
    EXPECT_EQ(TimeText(ITime(23, 59, 59)), "23:59");
}

TEST_F(PageChargesTest, DeleteSelectsTheNeighbourUntilNoRowIsLeft)
{
    open();
    // Deleting the last row selects the row before it. Of the next two presses, the second falls
    // on an already empty list, and the edit fields keep their texts.
    DialogDriver::selectItem(charges(), chargeList, 1);
    DialogDriver::press(charges(), deleteButton);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Abend"}));
    EXPECT_TRUE(list()->item(0)->isSelected());
    DialogDriver::press(charges(), deleteButton);
    DialogDriver::press(charges(), deleteButton);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(DialogDriver::text(charges(), descriptionField), "Abend") << "the fields keep their texts";
    charges().ReadData();
    // ReadData on an empty list empties the stored tariffs.
    EXPECT_TRUE(stored().empty());
}

TEST_F(PageChargesTest, RegionsAreRenamedAndDeletedByPosition)
{
    open();
    DialogDriver::selectItem(charges(), chargeList, 1);  // Nacht, region 2
    editRegions([](IFrameWindow& dialog) {
        // In the dialog: rename row 0, delete Regional at row 1 and append Ausland. The add with
        // an empty text is ignored, which leaves three regions.
        DialogDriver::selectItem(dialog, regionList, 0);
        DialogDriver::setText(dialog, regionField, "Ortsnetz");
        DialogDriver::press(dialog, changeRegionButton);
        DialogDriver::selectItem(dialog, regionList, 1);
        DialogDriver::press(dialog, deleteButton);
        DialogDriver::setText(dialog, regionField, "Ausland");
        DialogDriver::press(dialog, addButton);
        DialogDriver::setText(dialog, regionField, "");
        DialogDriver::press(dialog, addButton);
        DialogDriver::press(dialog, DID_OK);
    });
    EXPECT_EQ(regions()->count(), 3);
    EXPECT_EQ(regions()->itemText(0), "Ortsnetz");
    EXPECT_EQ(regions()->itemText(2), "Ausland");
    EXPECT_EQ(regions()->currentIndex(), 2) << "the selected position stays";

    charges().ReadData();
    // Regions are stored in the order the dialog left them.
    EXPECT_EQ(storedRegions(), (std::vector<std::string>{"Ortsnetz", "Fern", "Ausland"}));
    // Nothing moves the tariffs' positions: Abend's region 1 now names Fern.
    EXPECT_EQ(stored(), (std::vector<std::string>{"Abend 12/900 r1 d0 18:00-21:00", "Nacht 12/2400 r2 d2 21:00-5:00"}));
}

TEST_F(PageChargesTest, CancelInTheRegionsDialogAndOnThePageDropTheEdits)
{
    open();
    // Cancel in the dialog discards its deletion, so the page still has three regions.
    editRegions([](IFrameWindow& dialog) {
        DialogDriver::selectItem(dialog, regionList, 0);
        DialogDriver::press(dialog, deleteButton);
        DialogDriver::press(dialog, DID_CANCEL);
    });
    EXPECT_EQ(regions()->count(), 3);

    editRegions([](IFrameWindow& dialog) {
        DialogDriver::selectItem(dialog, regionList, 0);
        DialogDriver::press(dialog, deleteButton);
        DialogDriver::press(dialog, DID_OK);
    });
    EXPECT_EQ(regions()->count(), 2);
    add("Neu", "5", "60", "1:00", "2:00", 0, false, true);

    // Cancelling the page brings back the regions and tariffs it had at open, undoing both the
    // confirmed dialog edit and the added Neu.
    DialogDriver::command(charges(), DID_CANCEL);
    EXPECT_EQ(regions()->count(), 3);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Abend", "Nacht"}));
}

TEST_F(PageChargesTest, TheTariffsAndRegionsReachTheSettingsFile)
{
    open();
    add("Mittag", "23", "150", "12:00", "14:30", 0, true, false);
    // After close, readBack's settings have to hold the two seeded tariffs plus Mittag, and all
    // three regions.
    close();
    const auto settings = readBack();
    EXPECT_EQ(settings->PhoneCharge().numberOfElements(), 3u);
    EXPECT_TRUE(settings->PhoneCharge().containsElementWithKey("Mittag"));
    EXPECT_EQ(settings->Region().numberOfElements(), 3u);
}

}  // namespace
