// A group lets nobody but the user write when the user belongs to it and no
// other account does, under any name of its number.

#include "ForeignLink.h"
#include "PrivateGroup.h"
#include "TestGroup.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(PrivateGroup, EveryNameOfTheGroupsNumberIsRead)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can make the groups this test needs; this test runs as uid " << geteuid();
    const uid_t user = geteuid();
    const std::string name = AccountName(user);
    const std::string withAnother = name + "," + AccountName(foreignUser);
    const TestGroup group(name);
    ASSERT_TRUE(group.made());

    EXPECT_TRUE(IsPrivateGroup(group.id(), user)) << "the user alone";
    {
        // groupadd -o: a second name of the number, listing another account.
        const TestGroup second(withAnother, group.id());
        ASSERT_TRUE(second.made());
        ASSERT_EQ(second.id(), group.id());
        EXPECT_FALSE(IsPrivateGroup(group.id(), user)) << "a second name of the number lists another account";
    }
    EXPECT_TRUE(IsPrivateGroup(group.id(), user)) << "the second name removed";

    // Whatever was found before, a changed database is asked again.
    ASSERT_TRUE(group.setMembers(withAnother));
    EXPECT_FALSE(IsPrivateGroup(group.id(), user)) << "another member";
    ASSERT_TRUE(group.setMembers(AccountName(foreignUser)));
    EXPECT_FALSE(IsPrivateGroup(group.id(), user)) << "the user is no member";
    ASSERT_TRUE(group.setMembers(name));
    EXPECT_TRUE(IsPrivateGroup(group.id(), user)) << "the user alone again";
}

}  // namespace
