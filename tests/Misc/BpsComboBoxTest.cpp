/*
 * Tests CBpsComboBox on two combo boxes in one frame, 101 editable and 102 list-only. It checks
 * the list of rates, selecting a rate by number, how an unlisted rate is kept as text, and how
 * typed text is turned into a rate.
 */
#include "BpsComboBox.h"

#include "TestControls.h"

#include "IFrameWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class BpsComboBoxTest : public testing::Test {
protected:
    BpsComboBoxTest() : frame(1)
    {
        // The third argument makes 101 the editable box and 102 the list-only one, as the trace
        // labels in SelectsAListedRate show.
        AddComboBox(frame, 101, true);
        AddComboBox(frame, 102, false);
    }

    IFrameWindow frame;
};

}  // namespace

TEST_F(BpsComboBoxTest, ListsTheStandardRates)
{
    CBpsComboBox box(101, &frame);
    std::vector<IString> items;
    for (unsigned long i = 0; i < box.count(); ++i)
        items.push_back(box.itemText(i));
    EXPECT_EQ(items, (std::vector<IString>{"2400", "9600", "14400", "16800", "19200", "28800", "38400", "57600",
                                           "64000", "128000"}));
}

TEST_F(BpsComboBoxTest, SelectsAListedRate)
{
    for (unsigned long id : {101ul, 102ul}) {
        SCOPED_TRACE(id == 101 ? "editable" : "list only");
        CBpsComboBox box(id, &frame);
        // 38400 is the seventh listed rate, so the selection index is 6. SelectBpsRate returns 1
        // when the rate is in the list.
        EXPECT_EQ(box.SelectBpsRate(38400), 1);
        EXPECT_EQ(box.selection(), 6);
        EXPECT_EQ(box.SelectedBpsRate(), 38400ul);
        EXPECT_EQ(box.SelectBpsRate(2400), 1);
        EXPECT_EQ(box.selection(), 0);
        EXPECT_EQ(box.SelectedBpsRate(), 2400ul);
    }
}

TEST_F(BpsComboBoxTest, KeepsARateThatIsNotListed)
{
    CBpsComboBox box(101, &frame);
    box.SelectBpsRate(9600);
    // An unlisted rate gives 0 and is shown as the box's text with no item selected.
    EXPECT_EQ(box.SelectBpsRate(38200), 0);
    EXPECT_EQ(box.text(), "38200");
    EXPECT_EQ(box.selection(), IComboBox::notFound);
    EXPECT_EQ(box.SelectedBpsRate(), 38200ul) << "the rate survives unless the user changes it";

    // Rate 0 empties the text, and an empty text reads back as 0.
    EXPECT_EQ(box.SelectBpsRate(0), 0);
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(box.SelectedBpsRate(), 0ul);
}

TEST_F(BpsComboBoxTest, ReadsATypedRate)
{
    CBpsComboBox box(101, &frame);
    struct Case {
        const char* typed;
        unsigned long rate;
    } cases[] = {
        {"115200", 115200},
        {"33600 bps", 33600},  // the leading digits
        {"bps", 0},
        {" 9600", 0},          // no digit at the start
        {"", 0},
    };
    // Only digits at the very start count: "33600 bps" gives 33600, while " 9600" and "bps" give
    // 0.
    for (const Case& c : cases) {
        box.setText(c.typed);
        EXPECT_EQ(box.SelectedBpsRate(), c.rate) << c.typed;
    }
}
