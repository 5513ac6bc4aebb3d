/*
 * Tests the column helpers of the list box: AppendColumn places each column's grid line in the
 * middle of the gap to the next column, and SplitColumnTexts cuts an item's text at a separator
 * byte into a fixed number of column texts.
 */
#include "ListBoxColumn.h"

#include <gtest/gtest.h>

TEST(ListBoxColumn, GridLinesLieInTheMiddleOfTheGaps)
{
    std::vector<CListBoxColumn> columns;
    // A single column has no gap yet, so its separator goes 10 pixels after its end: 0 + 70 + 10 =
    // 80.
    AppendColumn(columns, 0, 70, 0);
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(columns[0].separator, 80) << "10 pixels after a single column";

    // The gap from 70 to 74 is 4, so the first separator moves to 72, and the new last one goes
    // half that gap after 474, at 476.
    AppendColumn(columns, 74, 400, 0x0200);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].separator, 72);
    EXPECT_EQ(columns[1].separator, 476) << "half the last gap after the last column";
    EXPECT_EQ(columns[1], (CListBoxColumn{74, 400, 0x0200, 476}));

    // The gap from 474 to 481 is 7; half of it, 3, gives 477 and 501 + 3 = 504.
    AppendColumn(columns, 481, 20, 0);
    EXPECT_EQ(columns[1].separator, 477) << "a gap of 7 halved toward zero";
    EXPECT_EQ(columns[2].separator, 504);
}

// A doubled separator stands for one literal separator byte; with three, the pair is kept and the
// third splits, and the kept tab then goes as trailing white space.
TEST(ListBoxColumn, SplitsAnItemTextIntoColumnTexts)
{
    struct Case {
        const char* reason;
        IString text;
        std::size_t count;
        std::vector<IString> expected;
    } cases[] = {
        {"date and name", "12.03.96\tVESK2.ZIP", 2, {"12.03.96", "VESK2.ZIP"}},
        {"a doubled separator stays inside the column", "a\t\tb\tc", 2, {"a\tb", "c"}},
        {"more pieces than columns", "a\tb\tc", 2, {"a", "b"}},
        {"fewer pieces than columns", "a", 3, {"a", "", ""}},
        {"trailing white space goes", "a  \tb \r", 2, {"a", "b"}},
        {"leading white space stays", "  a\t b", 2, {"  a", " b"}},
        {"an empty column between two separators", "a\t \tc", 3, {"a", "", "c"}},
        {"a real 0x7F byte is kept", "a\x7f" "b\tc", 2, {"a\x7f" "b", "c"}},
        {"three separators: one kept, one splits", "a\t\t\tb", 2, {"a", "b"}},
        {"no columns", "a\tb", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(SplitColumnTexts(c.text, '\t', c.count), c.expected);
    }
}

TEST(ListBoxColumn, AnyByteCanBeTheSeparator)
{
    // The doubled ';' stays in the second column, and the missing third column comes back empty.
    EXPECT_EQ(SplitColumnTexts("a;b;;c", ';', 3), (std::vector<IString>{"a", "b;c", ""}));
}
