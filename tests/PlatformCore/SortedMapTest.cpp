/*
 * Tests ISortedMap, which keeps elements ordered by the key that a free function key() returns for
 * each one. Keys are compared through a compare() found for the key type; strings order by bytes
 * and numbers numerically. The element types below define key, operator== and sometimes compare,
 * and they differ in how equality relates to the key. An equal element is not added twice, while
 * an unequal one with a present key raises. The tests cover order, lookup and removal by key and
 * by position, cursors, stable element addresses and independent copies.
 */
#include "ISortedMap.h"
#include "IString.h"

#include <gtest/gtest.h>

#include <vector>

// A type that any string converts to, with a compare that runs backwards. It lives
// in the global namespace, where a string key's compare is looked up, so a map
// keyed by strings sees it and must not use it.
struct ReversedText {
    // The constructor is not explicit, so any IString converts to ReversedText implicitly, which
    // is what would let this compare catch two strings.
    ReversedText(const IString& text) : text(text) {}
    IString text;
};
int compare(const ReversedText& a, const ReversedText& b)
{
    // Returns 1 when a is less and -1 when a is greater, the reverse of the usual sign.
    return a.text < b.text ? 1 : b.text < a.text ? -1 : 0;
}

namespace {

// A requested file: keyed by its name, equal when the names are equal, so a
// second item of a present name is quietly not added.
struct FileItem {
    IString name;
    long size = 0;
};
// Equality looks only at the name, so two items of one name with different sizes are equal, and
// add keeps the first.
bool operator==(const FileItem& a, const FileItem& b) { return a.name == b.name; }
const IString& key(const FileItem& item) { return item.name; }

// A tariff: keyed by its description, but equal only when the region matches too.
struct Tariff {
    IString description;
    int region = 0;
    int unitCost = 12;
};
// Equality also needs the region, so a tariff of a present description but another region is a
// different element with the same key.
bool operator==(const Tariff& a, const Tariff& b) { return a.description == b.description && a.region == b.region; }
const IString& key(const Tariff& tariff) { return tariff.description; }

// A bookmark: keyed by its line number.
struct Bookmark {
    long line = 0;
    IString text;
};
bool operator==(const Bookmark& a, const Bookmark& b) { return a.line == b.line; }
long key(const Bookmark& bookmark) { return bookmark.line; }

// A system that is its own key and orders by its name through compare(), not by
// operator< (it has none).
struct System {
    IString name;
    IString city;
};
bool operator==(const System& a, const System& b) { return a.name == b.name; }
// The whole System is its key, so lookups need a System, and only its name matters to compare and
// to equality.
const System& key(const System& system) { return system; }
int compare(const System& a, const System& b)
{
    // Turns the three-way comparison of the names into -1, 0 or 1.
    auto order = a.name <=> b.name;
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

using FileMap = ISortedMap<FileItem, IString>;

std::vector<IString> namesOf(const FileMap& map)
{
    std::vector<IString> names;
    FileMap::Cursor cursor(map);
    forCursor(cursor) names.push_back(cursor.element().name);
    return names;
}

// Every item gets size 0, and a repeated name is kept only once.
FileMap mapOf(std::initializer_list<const char*> names)
{
    FileMap map;
    for (const char* name : names)
        map.add(FileItem{name, 0});
    return map;
}

}  // namespace

TEST(SortedMapTest, IteratesInByteOrderOfTheKeysWhateverTheOrderOfAdding)
{
    // Upper case before lower case, a prefix before its longer forms, and a
    // code-page byte (0x81, u umlaut) after every ASCII letter.
    FileMap map = mapOf({"abc", "\x81" "ber", "Zoo", "ab", "ABC", "a"});
    // Bytes compare as unsigned: 'A' to 'Z' come before 'a', "a" before "ab" before "abc", and the
    // byte 0x81 after all of them.
    EXPECT_EQ(namesOf(map), (std::vector<IString>{"ABC", "Zoo", "a", "ab", "abc", "\x81" "ber"}));
    EXPECT_EQ(map.numberOfElements(), 6u);
}

TEST(SortedMapTest, AddingAPresentKeyKeepsThePresentElement)
{
    FileMap map;
    EXPECT_TRUE(map.add(FileItem{"FILES.ZIP", 100}));
    // The same name makes the items equal, so add returns false and the stored size stays 100.
    EXPECT_FALSE(map.add(FileItem{"FILES.ZIP", 999}));
    EXPECT_TRUE(map.add(FileItem{"files.zip", 5}));  // keys are case-sensitive

    ASSERT_EQ(map.numberOfElements(), 2u);
    EXPECT_EQ(map.elementWithKey("FILES.ZIP").size, 100);
}

TEST(SortedMapTest, AddingADifferentElementForAPresentKeyRaisesAndChangesNothing)
{
    ISortedMap<Tariff, IString> tariffs;
    tariffs.add(Tariff{"City", 0, 12});

    // This is equal to the present element, so it is quietly not added and the stored unitCost
    // stays 12.
    EXPECT_FALSE(tariffs.add(Tariff{"City", 0, 50}));  // equal: description and region
    // Same key but a different element: the exception is raised and the map stays as it was.
    EXPECT_THROW(tariffs.add(Tariff{"City", 1, 50}), IKeyAlreadyExistsException);

    ASSERT_EQ(tariffs.numberOfElements(), 1u);
    EXPECT_EQ(tariffs.firstElement().region, 0);
    EXPECT_EQ(tariffs.firstElement().unitCost, 12);
}

TEST(SortedMapTest, OrdersByTheKeysOwnCompare)
{
    ISortedMap<System, System> systems;
    systems.add(System{"Mars", "B"});
    systems.add(System{"Alpha", "C"});
    // Equal by name to the first Mars, so it is not added and its city is never stored.
    systems.add(System{"Mars", "other city"});  // same name: the same key

    ASSERT_EQ(systems.numberOfElements(), 2u);
    EXPECT_EQ(systems.elementAtPosition(1).name, "Alpha");
    EXPECT_EQ(systems.elementAtPosition(2).city, "B");

    ISortedMap<System, System>::Cursor cursor(systems);
    // Only the name takes part, so a System with an empty city finds the stored Mars.
    ASSERT_TRUE(systems.locateElementWithKey(System{"Mars", {}}, cursor));
    EXPECT_EQ(systems.position(cursor), 2u);
}

TEST(SortedMapTest, StringKeysIgnoreACompareThatNeedsAConversion)
{
    // Had the map used ReversedText's compare, the names would come out c, b, a.
    EXPECT_EQ(namesOf(mapOf({"b", "c", "a"})), (std::vector<IString>{"a", "b", "c"}));
}

TEST(SortedMapTest, NumberKeysOrderNumerically)
{
    ISortedMap<Bookmark, long> bookmarks;
    for (long line : {1000L, 9L, 0L, 120L, 9L})
        bookmarks.add(Bookmark{line, IString(line)});

    // The second 9 was equal to the first and not added, which leaves four elements.
    ASSERT_EQ(bookmarks.numberOfElements(), 4u);
    std::vector<long> lines;
    ISortedMap<Bookmark, long>::Cursor cursor(bookmarks);
    forCursor(cursor) lines.push_back(cursor.element().line);
    EXPECT_EQ(lines, (std::vector<long>{0, 9, 120, 1000}));
}

TEST(SortedMapTest, FindsAndRemovesByKey)
{
    FileMap map = mapOf({"B", "A", "C"});
    FileMap::Cursor cursor(map);

    EXPECT_TRUE(map.containsElementWithKey("B"));
    // Lookups match exactly, with no case folding and no prefix match.
    EXPECT_FALSE(map.containsElementWithKey("b"));
    EXPECT_FALSE(map.containsElementWithKey("BB"));

    EXPECT_TRUE(map.locateElementWithKey("C", cursor));
    EXPECT_EQ(cursor.element().name, "C");
    EXPECT_FALSE(map.locateElementWithKey("D", cursor));
    // A failed locate leaves the cursor on no element.
    EXPECT_FALSE(cursor.isValid());

    // elementWithKey raises on a missing key instead of returning anything.
    EXPECT_THROW(map.elementWithKey("D"), IInvalidParameter);

    EXPECT_TRUE(map.removeElementWithKey("B"));
    EXPECT_FALSE(map.removeElementWithKey("B"));
    EXPECT_EQ(namesOf(map), (std::vector<IString>{"A", "C"}));
}

TEST(SortedMapTest, PositionsCountFromOne)
{
    FileMap map = mapOf({"A", "B", "C", "D", "E"});
    EXPECT_EQ(map.elementAtPosition(1).name, "A");
    EXPECT_EQ(map.elementAtPosition(5).name, "E");
    EXPECT_EQ(map.lastElement().name, "E");

    for (unsigned long bad : {0ul, 6ul}) {
        EXPECT_THROW(map.elementAtPosition(bad), IInvalidParameter) << bad;
        EXPECT_THROW(map.removeAtPosition(bad), IInvalidParameter) << bad;
    }

    // Keeping the second and fourth: remove the others from the back.
    for (unsigned long position = 5; position >= 1; --position)
        if (position != 2 && position != 4)
            map.removeAtPosition(position);
    // The loop removed positions 5, 3 and 1 from the back, so positions still to be removed never
    // shifted. The unsigned loop ends when position drops from 1 to 0.
    EXPECT_EQ(namesOf(map), (std::vector<IString>{"B", "D"}));
}

TEST(SortedMapTest, CursorWalksBothWaysAndStopsAtTheEnds)
{
    FileMap map = mapOf({"A", "B"});
    FileMap::Cursor cursor(map);
    EXPECT_FALSE(cursor.isValid());

    ASSERT_TRUE(cursor.setToLast());
    EXPECT_EQ(cursor.element().name, "B");
    ASSERT_TRUE(cursor.setToPrevious());
    EXPECT_EQ(cursor.element().name, "A");
    // Stepping back from the first element leaves the cursor on no element.
    EXPECT_FALSE(cursor.setToPrevious());
    EXPECT_FALSE(cursor.setToNext());  // a cursor on no element stays there

    ASSERT_TRUE(cursor.setToFirst());
    EXPECT_TRUE(cursor.setToNext());
    EXPECT_FALSE(cursor.setToNext());
    // Stepping past the last element also leaves the cursor on no element, so element() raises.
    EXPECT_THROW(cursor.element(), IInvalidRequest);

    FileMap empty;
    FileMap::Cursor emptyCursor(empty);
    EXPECT_FALSE(emptyCursor.setToFirst());
    EXPECT_FALSE(emptyCursor.setToLast());
    EXPECT_THROW(empty.firstElement(), IInvalidParameter);
}

TEST(SortedMapTest, CursorActsOnlyOnItsOwnMap)
{
    FileMap map = mapOf({"A"});
    FileMap other = mapOf({"A"});
    FileMap::Cursor cursor(other);
    cursor.setToFirst();

    // A cursor of another map is refused even when both maps hold an equal element, and nothing is
    // removed.
    EXPECT_THROW(map.elementAt(cursor), IInvalidParameter);
    EXPECT_THROW(map.removeAt(cursor), IInvalidParameter);
    EXPECT_THROW(map.locateElementWithKey("A", cursor), IInvalidParameter);
    EXPECT_EQ(map.numberOfElements(), 1u);
}

TEST(SortedMapTest, RemoveAtCursorLeavesTheCursorOnNoElement)
{
    FileMap map = mapOf({"A", "B", "C"});
    FileMap::Cursor cursor(map);
    map.locateElementWithKey("B", cursor);
    map.removeAt(cursor);

    EXPECT_FALSE(cursor.isValid());
    // The cursor that removeAt left on no element is refused on a second call.
    EXPECT_THROW(map.removeAt(cursor), IInvalidRequest);
    EXPECT_EQ(namesOf(map), (std::vector<IString>{"A", "C"}));
}

TEST(SortedMapTest, ElementsChangeInPlaceThroughACursor)
{
    FileMap map = mapOf({"A", "B"});
    FileMap::Cursor cursor(map);
    forCursor(cursor) map.elementAt(cursor).size = 7;

    EXPECT_EQ(map.elementWithKey("A").size, 7);
    EXPECT_EQ(map.elementWithKey("B").size, 7);
}

TEST(SortedMapTest, ElementsKeepTheirAddressWhileOthersComeAndGo)
{
    FileMap map = mapOf({"M"});
    const FileItem* kept = &map.elementWithKey("M");
    for (int i = 0; i < 200; ++i)
        map.add(FileItem{IString::format("%c%03d", i % 2 ? 'A' : 'Z', i), i});
    // Removes "A001", the smallest key.
    map.removeAtPosition(1);

    EXPECT_EQ(kept, &map.elementWithKey("M"));
    EXPECT_EQ(kept->name, "M");
}

TEST(SortedMapTest, CopiesAreIndependent)
{
    FileMap original = mapOf({"A", "B"});
    FileMap copy(original);
    // elementWithKey on copy returns a reference into copy, so original keeps size 0.
    copy.elementWithKey("A").size = 42;
    copy.add(FileItem{"C", 0});
    copy.removeElementWithKey("B");

    EXPECT_EQ(namesOf(original), (std::vector<IString>{"A", "B"}));
    EXPECT_EQ(original.elementWithKey("A").size, 0);

    original = copy;
    EXPECT_EQ(namesOf(original), (std::vector<IString>{"A", "C"}));
    EXPECT_EQ(original.elementWithKey("A").size, 42);
    copy.removeAll();
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(original.numberOfElements(), 2u);

    // Assigning the map to itself leaves its contents as they were.
    original = original;
    EXPECT_EQ(namesOf(original), (std::vector<IString>{"A", "C"}));
}
