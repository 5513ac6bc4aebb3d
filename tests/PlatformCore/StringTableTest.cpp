/*
 * Tests IStringTable, which maps numbers to texts. fromText parses lines made of a number, a tab
 * and the text, and a named table is read from a .str file of that name. loadUserString reads from
 * the table set with setUserLibrary and gives an empty text until one is set.
 */
#include "IStringTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StringTable, ReadsTheLinesOfTheTableFormat)
{
    // Comment lines and blank lines are skipped. Lines whose number is not all digits, or that
    // lack a tab, are dropped without spoiling the rest.
    const IStringTable table = IStringTable::fromText("# a comment\n"
                                                      "\n"
                                                      "5063\tDatei       : \r\n"
                                                      "5077\tGr\xC3\xB6\xC3\x9F" "e\n"
                                                      "5100\tzwei\\nZeilen, ein \\\\ und ein \\x\n"
                                                      "12x\tnot a number\n"
                                                      "\tno number\n"
                                                      "77 without a tab\n"
                                                      "6000\tlast line without a line end");
    struct Case {
        unsigned long id;
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {5063, "Datei       : ", "blanks at the end belong to the text, CR LF does not"},
        {5077, "Gr\x94\xE1" "e", "UTF-8 comes out in code page 437"},
        {5100, "zwei\nZeilen, ein \\ und ein x", "escapes"},
        {6000, "last line without a line end", "the last line"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(table.hasString(c.id)) << c.why;
        EXPECT_EQ(std::string(table.loadString(c.id)), c.text) << c.why;
    }
    // 12 and 77 come from the refused lines; 4999 was never in the text.
    for (unsigned long missing : {12ul, 77ul, 4999ul})
        EXPECT_FALSE(table.hasString(missing)) << missing;
}

TEST(StringTable, TheProgramsTableLoadsWithoutTheWindowSystem)
{
    // This test program shows no window and links no Qt: the table comes
    // from VESK2.str beside it, as it does for the request writers.
    EXPECT_EQ(std::string(IStringTable("VESK2").loadString(5028)), "Der Request konnte nicht geschrieben werden.");
    // A missing table file gives a table without strings rather than an exception.
    EXPECT_FALSE(IStringTable("NOSUCHLIB").hasString(5028));

    EXPECT_EQ(IStringTable::loadUserString(5028).length(), 0u) << "no user library named yet";
    IStringTable::setUserLibrary("VESK2");
    EXPECT_EQ(std::string(IStringTable::loadUserString(5067)), "Beschreibung: ");
}

}  // namespace
