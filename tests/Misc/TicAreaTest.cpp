/*
 * Checks that two CTicArea objects compare equal, and key on, the exact case-sensitive area name,
 * whatever their descriptions.
 */
#include "TicArea.h"

#include <gtest/gtest.h>

namespace {

TEST(TicArea, AreasAreKeyedAndEqualByTheirExactName)
{
    const CTicArea utils("UTILS", "Utilities");
    CTicArea other;
    other.SetArea("UTILS").SetDescription("Something else");

    EXPECT_TRUE(utils == other);
    EXPECT_EQ(&key(utils), &utils.Area());
    EXPECT_FALSE(utils == CTicArea("utils", "Utilities"));
}

} // namespace
