/*
 * Tests ISequence of IString and of a plain struct: the order of adding at either end, positions
 * counted from one, and errors on bad positions and on an empty sequence. It also covers changing
 * an element through a cursor and independent copies. contentsOf walks a cursor from first to last
 * to turn a sequence into a vector for comparison.
 */
#include "ISequence.h"
#include "IString.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Names = ISequence<IString>;

std::vector<IString> contentsOf(const Names& names)
{
    std::vector<IString> result;
    Names::Cursor cursor(names);
    // forCursor runs the statement once for each element, in order, with the cursor set to it.
    forCursor(cursor) result.push_back(cursor.element());
    return result;
}

}  // namespace

TEST(SequenceTest, KeepsTheOrderOfAddingAndEveryDuplicate)
{
    Names names;
    names.add("2:240/5.1");
    names.addAsLast("2:240/5.1");
    // addAsFirst puts the element before all others, while add and addAsLast both append, so the
    // two equal addresses stay side by side.
    names.addAsFirst("2:240/5");
    names.add("1:1/1");

    EXPECT_EQ(contentsOf(names), (std::vector<IString>{"2:240/5", "2:240/5.1", "2:240/5.1", "1:1/1"}));
    EXPECT_EQ(names.numberOfElements(), 4u);
    EXPECT_EQ(names.firstElement(), "2:240/5");
    EXPECT_EQ(names.lastElement(), "1:1/1");
}

TEST(SequenceTest, PositionsCountFromOne)
{
    Names regions;
    for (const char* name : {"City-Tarif", "Region 50", "Region 200", "Fernzone"})
        regions.add(name);

    // A region's number is its position less one.
    EXPECT_EQ(regions.elementAtPosition(1), "City-Tarif");
    EXPECT_EQ(regions.elementAtPosition(4), "Fernzone");

    regions.removeAtPosition(2);  // later regions move down
    EXPECT_EQ(contentsOf(regions), (std::vector<IString>{"City-Tarif", "Region 200", "Fernzone"}));

    // 0 is never a position. 4 was valid before the removal and is now one past the last of three
    // elements.
    for (unsigned long bad : {0ul, 4ul}) {
        EXPECT_THROW(regions.elementAtPosition(bad), IInvalidParameter) << bad;
        EXPECT_THROW(regions.removeAtPosition(bad), IInvalidParameter) << bad;
    }
    // The refused removals changed nothing.
    EXPECT_EQ(regions.numberOfElements(), 3u);
}

TEST(SequenceTest, ReplacingTheFirstElement)
{
    Names addresses;
    addresses.add("9:999/999.9");
    addresses.add("2:240/5.1");

    addresses.removeAtPosition(1);
    addresses.addAsFirst("2:240/5");
    EXPECT_EQ(contentsOf(addresses), (std::vector<IString>{"2:240/5", "2:240/5.1"}));
}

TEST(SequenceTest, EmptySequence)
{
    Names names;
    names.add("x");
    names.removeAll();

    EXPECT_TRUE(names.isEmpty());
    EXPECT_TRUE(contentsOf(names).empty());
    EXPECT_THROW(names.firstElement(), IInvalidParameter);
    EXPECT_THROW(names.lastElement(), IInvalidParameter);
}

TEST(SequenceTest, LastElementChangesThroughACursor)
{
    struct Column {
        int offset;
        int separator;
    };
    ISequence<Column> columns;
    columns.add(Column{0, 0});
    columns.add(Column{74, 0});

    ISequence<Column>::Cursor last(columns);
    ASSERT_TRUE(last.setToLast());
    // elementAt gives a reference into the sequence, so the assignment changes the stored second
    // element, not a copy.
    columns.elementAt(last).separator = 476;
    EXPECT_EQ(columns.elementAtPosition(2).separator, 476);
    EXPECT_EQ(columns.elementAtPosition(1).separator, 0);
}

TEST(SequenceTest, CopiesAreIndependent)
{
    Names original;
    original.add("a");
    original.add("b");

    Names copy = original;
    copy.removeAtPosition(1);
    copy.add("c");
    EXPECT_EQ(contentsOf(original), (std::vector<IString>{"a", "b"}));

    // Assignment copies too, so removing everything from copy afterwards leaves original with b
    // and c.
    original = copy;
    copy.removeAll();
    EXPECT_EQ(contentsOf(original), (std::vector<IString>{"b", "c"}));
}
