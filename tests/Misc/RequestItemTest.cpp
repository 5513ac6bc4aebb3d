/*
 * Checks CRequestItem, a file request entry whose identity is its file name. key returns a
 * reference to that name, and equality compares it byte for byte, ignoring description, size and
 * the other texts. The last test puts items into an ISortedMap keyed that way. It shows that the
 * map keeps one item per name, in byte order.
 */
#include "RequestItem.h"

#include "ISortedMap.h"

#include <gtest/gtest.h>

namespace {

// Builds an item through the chained setters, each of which returns the item itself.
CRequestItem item(const char* name, const char* description = "", long size = 0)
{
    CRequestItem i;
    i.SetFileName(name).SetDescription(description).SetFileSize(size);
    return i;
}

TEST(RequestItem, NewItemIsEmpty)
{
    const CRequestItem i;
    EXPECT_STREQ(key(i), "");
    EXPECT_EQ(&key(i), &i.FileName());
    for (const IString* text : {&i.Description(), &i.TicArea(), &i.ReplaceName(), &i.Password()})
        EXPECT_EQ(text->length(), 0u);
    EXPECT_EQ(i.FileSize(), 0);
}

TEST(RequestItem, AssignmentCopiesEveryMember)
{
    CRequestItem source;
    source.SetFileName("FILES.ZIP")
        .SetDescription("All files")
        .SetTicArea("UTILS")
        .SetReplaceName("FILES1.ZIP")
        .SetPassword("secret")
        .SetFileSize(123456);

    // The target starts out with other values, so every member must be overwritten.
    CRequestItem target = item("OTHER.ZIP", "other", 1);
    target = source;

    EXPECT_STREQ(target.FileName(), "FILES.ZIP");
    EXPECT_STREQ(target.Description(), "All files");
    EXPECT_STREQ(target.TicArea(), "UTILS");
    EXPECT_STREQ(target.ReplaceName(), "FILES1.ZIP");
    EXPECT_STREQ(target.Password(), "secret");
    EXPECT_EQ(target.FileSize(), 123456);
    EXPECT_TRUE(target == source);
}

TEST(RequestItem, EqualityFollowsTheFileNameAlone)
{
    struct Case {
        CRequestItem a, b;
        bool equal;
        const char* why;
    };
    // A trailing blank makes a different name; nothing is trimmed before comparing.
    const Case cases[] = {
        {item("FILES.ZIP", "one", 1), item("FILES.ZIP", "two", 2), true, "only the name counts"},
        {item("FILES.ZIP"), item("files.zip"), false, "case is distinct"},
        {item("ABC.ZIP"), item("ABC.ZIP "), false, "every byte counts"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.why;
        EXPECT_EQ(c.a != c.b, !c.equal) << c.why;
    }
}

TEST(RequestItem, RequestMapHoldsOneItemPerNameInByteOrder)
{
    ISortedMap<CRequestItem, IString> requests;
    // The four names differ only in case or length, so all four are kept.
    for (const char* name : {"abc.zip", "ABCD.ZIP", "Zoo.arj", "ABC.ZIP"})
        requests.add(item(name, "first"));
    // A name already present leaves the present item alone.
    EXPECT_FALSE(requests.add(item("ABC.ZIP", "second", 99)));

    // The dot orders before letters, upper case before lower case.
    const char* const order[] = {"ABC.ZIP", "ABCD.ZIP", "Zoo.arj", "abc.zip"};
    ASSERT_EQ(requests.numberOfElements(), std::size(order));
    // Positions in the map start at 1, hence i + 1.
    for (unsigned long i = 0; i < std::size(order); ++i)
        EXPECT_STREQ(requests.elementAtPosition(i + 1).FileName(), order[i]);
    // The lookup shows that the rejected duplicate did not replace the first item.
    EXPECT_STREQ(requests.elementWithKey("ABC.ZIP").Description(), "first");
    // Lookup is case-sensitive: only ABCD.ZIP is present.
    EXPECT_FALSE(requests.containsElementWithKey("abcd.zip"));
}

} // namespace
