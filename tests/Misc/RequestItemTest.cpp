#include "RequestItem.h"

#include <gtest/gtest.h>

namespace {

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

} // namespace
