/*
 * Checks CBrowserColors through the roles table, which pairs the getter and setter member pointers
 * of each colour role with its default pair. Every test walks all eight roles in the same way. The
 * tests cover the defaults after construction, a setter that changes only its own pair and returns
 * the object, and assignment that carries each pair into the same role.
 */
#include "BrowserColors.h"

#include <gtest/gtest.h>

namespace {

using Pair = CBrowserColors::Pair;

struct Role {
    const char* name;
    Pair (CBrowserColors::*get)() const;
    CBrowserColors& (CBrowserColors::*set)(IColor::Color, IColor::Color);
    Pair defaults;
};

// Background first, then foreground, in the colour numbers of IColor::Color.
const Role roles[] = {
    {"Text", &CBrowserColors::TextColor, &CBrowserColors::SetTextColor, {0, 7}},
    {"Cursor", &CBrowserColors::CursorColor, &CBrowserColors::SetCursorColor, {15, 7}},
    {"Block", &CBrowserColors::BlockColor, &CBrowserColors::SetBlockColor, {5, 7}},
    {"Hilit", &CBrowserColors::HilitColor, &CBrowserColors::SetHilitColor, {0, 6}},
    {"HilitCsr", &CBrowserColors::HilitCsrColor, &CBrowserColors::SetHilitCsrColor, {15, 6}},
    {"AreaHdr", &CBrowserColors::AreaHdrColor, &CBrowserColors::SetAreaHdrColor, {0, 2}},
    {"Selected", &CBrowserColors::SelectedColor, &CBrowserColors::SetSelectedColor, {0, 10}},
    {"FileName", &CBrowserColors::FileNameColor, &CBrowserColors::SetFileNameColor, {0, 12}},
};

TEST(BrowserColors, NewSetHasTheDefaultColours)
{
    const CBrowserColors colors;
    for (const Role& role : roles)
        EXPECT_EQ((colors.*role.get)(), role.defaults) << role.name;
}

TEST(BrowserColors, EachSetterChangesOnlyItsOwnPair)
{
    for (const Role& changed : roles) {
        CBrowserColors colors;
        EXPECT_EQ(&(colors.*changed.set)(IColor::darkBlue, IColor::brown), &colors);
        for (const Role& role : roles) {
            // Only the role just set should read back as darkBlue and brown, which the test
            // expects as 9 and 14; every other role keeps its default.
            const Pair expected = &role == &changed ? Pair{9, 14} : role.defaults;
            EXPECT_EQ((colors.*role.get)(), expected) << changed.name << " set, " << role.name << " read";
        }
    }
}

TEST(BrowserColors, AssignmentCopiesEveryPairIntoTheSamePair)
{
    // Distinct colours in every pair, so a pair copied into another shows.
    CBrowserColors numbered;
    // Role k gets colours 2k and 2k+1, from Text at 0 and 1 up to FileName at 14 and 15, so no two
    // pairs are equal.
    uint8_t colour = 0;
    for (const Role& role : roles) {
        (numbered.*role.set)(IColor::Color(colour), IColor::Color(colour + 1));
        colour += 2;
    }

    CBrowserColors copy;
    // The copy is default-constructed first, so the copy assignment, not the copy constructor, is
    // what carries the pairs over.
    copy = numbered;
    for (const Role& role : roles)
        EXPECT_EQ((copy.*role.get)(), (numbered.*role.get)()) << role.name;
}

} // namespace
