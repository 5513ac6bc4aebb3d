/*
 * Tests C_List, a doubly linked list of item pointers that, when built with a nonzero owning flag,
 * deletes the items it removes or still holds at destruction, and C_ListIterator, which walks it
 * by position or index. Item counts live instances so each test sees what was released; Fixture
 * fills a list with items 0 to n - 1 and reads its values both ways, so a broken back link shows
 * as a difference between the two walks.
 */
#include "C_List.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An item that counts how many of its kind are alive, so that a test sees
// which items a list released.
struct Item {
    explicit Item(int value) : value(value) { ++alive; }
    ~Item() { --alive; }
    int value;
    static inline int alive = 0;
};

// A list of items 0 .. n - 1 and its values in list order, walked both ways.
struct Fixture {
    explicit Fixture(int n, int owns = 1)
        : list(owns)
    {
        for (int i = 0; i < n; ++i)
            list.addAsLast(new Item(i));
    }

    std::vector<int> forward()
    {
        std::vector<int> values;
        C_ListIterator<Item> it(list);
        for (it.SetToFirst(); it.IsValid(); it.SetToNext())
            values.push_back(it.Item()->value);
        return values;
    }

    std::vector<int> backward()
    {
        std::vector<int> values;
        C_ListIterator<Item> it(list);
        for (it.SetToLast(); it.IsValid(); it.SetToPrev())
            values.insert(values.begin(), it.Item()->value);
        return values;
    }

    C_List<Item> list;
};

} // namespace

TEST(List, AddingAtEitherEndAndBesideAnElement)
{
    {
        Fixture f(0);
        C_ListElement* two = f.list.addAsLast(new Item(2));
        f.list.addAsFirst(new Item(0));
        f.list.addAsPrev(two, new Item(1));
        f.list.addAsNext(two, new Item(3));
        C_ListElement* first = f.list.GetPosAtIndex(0);
        // Adding before the first element must update the list's head: -1 becomes the new first.
        f.list.addAsPrev(first, new Item(-1));
        EXPECT_EQ(f.forward(), (std::vector<int>{-1, 0, 1, 2, 3}));
        EXPECT_EQ(f.backward(), f.forward());
        EXPECT_EQ(f.list.Count(), 5);

        Item orphan(9);
        // Null and invalidPos are refused with nullptr and the list takes nothing, which matters
        // because orphan lives on the stack.
        EXPECT_EQ(f.list.addAsNext(nullptr, &orphan), nullptr);
        EXPECT_EQ(f.list.addAsPrev(C_ListBase::invalidPos, &orphan), nullptr);
        EXPECT_EQ(f.list.Count(), 5);
    }
    EXPECT_EQ(Item::alive, 0);
}

TEST(List, RemoveRange)
{
    struct Case {
        long from, to;
        std::vector<int> left;
    };
    // from and to are inclusive indices: 1 and 2 remove items 1 and 2, a to past the end is cut to
    // the last item, and a start past the end, a negative start or a start above to removes
    // nothing.
    const Case cases[] = {
        {1, 2, {0, 3, 4}},
        {3, 10, {0, 1, 2}},
        {5, 6, {0, 1, 2, 3, 4}},
        {0, 4, {}},
        {2, 2, {0, 1, 3, 4}},
        {3, 1, {0, 1, 2, 3, 4}},
        {-1, 2, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        Fixture f(5);
        f.list.RemoveRange(c.from, c.to);
        EXPECT_EQ(f.forward(), c.left) << c.from << ".." << c.to;
        EXPECT_EQ(f.backward(), c.left) << c.from << ".." << c.to;
        EXPECT_EQ(f.list.Count(), long(c.left.size()));
        // An owning list deletes what it removes, so the live count equals what is left.
        EXPECT_EQ(Item::alive, long(c.left.size()));
    }
}

TEST(List, RemovingTheEndsAndEverything)
{
    Fixture f(3);
    f.list.RemoveAt(f.list.GetPosAtIndex(0));
    f.list.RemoveAt(f.list.GetPosAtIndex(1));
    // A null position is ignored.
    f.list.RemoveAt(nullptr);
    EXPECT_EQ(f.forward(), std::vector<int>{1});
    EXPECT_EQ(f.backward(), std::vector<int>{1});
    f.list.RemoveAll();
    EXPECT_EQ(f.list.Count(), 0);
    EXPECT_EQ(f.list.GetPosAtIndex(0), C_ListBase::invalidPos);
    EXPECT_EQ(Item::alive, 0);
    // After RemoveAll the list can be filled again.
    f.list.addAsFirst(new Item(7));
    EXPECT_EQ(f.forward(), std::vector<int>{7});
}

TEST(List, OnlyAnOwningListReleasesItsItems)
{
    std::vector<Item> items{Item(0), Item(1), Item(2)};
    // The vector's three elements are alive; the temporaries used to build it are already
    // destroyed.
    int aliveBefore = Item::alive;
    {
        // A list built with 0 does not own, so its removals and its destruction must leave the
        // vector's items alive.
        C_List<Item> list(0);
        for (Item& item : items)
            list.addAsLast(&item);
        list.RemoveAt(list.GetPosAtIndex(1));
        list.RemoveRange(0, 5);
    }
    EXPECT_EQ(Item::alive, aliveBefore);
    {
        Fixture owning(3);
        owning.list.RemoveAt(owning.list.GetPosAtIndex(1));
        EXPECT_EQ(Item::alive, aliveBefore + 2);
    }
    EXPECT_EQ(Item::alive, aliveBefore);
}

TEST(List, AnUntypedOwningListReleasesPlainRecords)
{
    C_ListBase list(1);
    // C_ListBase holds untyped pointers; with ownership on it takes plain int records, and
    // removing one leaves a count of 1.
    list.addAsLast(new int(1));
    list.addAsLast(new int(2));
    list.RemoveAt(list.GetPosAtIndex(0));
    EXPECT_EQ(list.Count(), 1);
}

TEST(List, IteratorMovesOffTheEndsOntoNoElement)
{
    Fixture f(3);
    C_ListIterator<Item> it(f.list);
    // A new iterator stands on no element.
    EXPECT_FALSE(it.IsValid());
    EXPECT_EQ(it.Index(), C_ListBase::invalidIdx);
    EXPECT_EQ(it.Item(), nullptr);

    it.SetToLast();
    EXPECT_EQ(it.Index(), 2);
    it.SetToNext();
    EXPECT_FALSE(it.IsValid());
    EXPECT_EQ(it.Index(), C_ListBase::invalidIdx);
    EXPECT_EQ(it.Item(), nullptr);
    // From no element, SetToNext and SetToPrev stay on no element instead of wrapping to an end.
    it.SetToNext();
    it.SetToPrev();
    EXPECT_FALSE(it.IsValid());

    it.SetToFirst();
    it.SetToPrev();
    EXPECT_EQ(it.Index(), C_ListBase::invalidIdx);

    it.SetToIndex(1);
    EXPECT_EQ(it.Item()->value, 1);
    EXPECT_EQ(it.Index(), 1);
    EXPECT_EQ(it.Position(), f.list.GetPosAtIndex(1));
    it.SetToPrev();
    EXPECT_EQ(it.Index(), 0);
    for (long i : {-1L, 3L, 100L}) {
        it.SetToIndex(i);
        EXPECT_FALSE(it.IsValid()) << i;
        EXPECT_EQ(it.Index(), C_ListBase::invalidIdx) << i;
    }

    Fixture empty(0);
    C_ListIterator<Item> none(empty.list);
    none.SetToFirst();
    EXPECT_FALSE(none.IsValid());
    none.SetToLast();
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.Index(), C_ListBase::invalidIdx);
}

TEST(List, InsertingAndRemovingWhileIterating)
{
    // Every even item gets a copy behind it (which the walk then visits), and
    // every item divisible by 3 is removed after the iterator moved on.
    Fixture f(7);
    std::vector<int> visited;
    C_ListIterator<Item> it(f.list);
    it.SetToFirst();
    while (it.IsValid()) {
        int value = it.Item()->value;
        visited.push_back(value);
        C_ListElement* here = it.Position();
        // value < 100 keeps the inserted copies, which the walk visits too, from getting copies of
        // their own; 100 itself is even.
        if (value % 2 == 0 && value < 100)
            f.list.addAsNext(here, new Item(value + 100));
        it.SetToNext();
        // here is removed only after the iterator has moved on, so the iterator never stands on a
        // released element.
        if (value % 3 == 0)
            f.list.RemoveAt(here);
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 100, 1, 2, 102, 3, 4, 104, 5, 6, 106}));
    EXPECT_EQ(f.forward(), (std::vector<int>{100, 1, 2, 4, 104, 5, 106}));
    EXPECT_EQ(f.backward(), f.forward());
    // Seven items plus four copies, of 0, 2, 4 and 6, minus four removals, 0, 3, 6 and 102, leave
    // 7.
    EXPECT_EQ(f.list.Count(), 7);
}
