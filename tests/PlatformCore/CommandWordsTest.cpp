/*
 * Checks how SplitCommandWords cuts a command template into argument words. Blanks and tabs
 * separate words only outside double quotes. Quotes are dropped but join what they enclose to the
 * surrounding word. Backslashes are plain bytes, not escapes.
 */
#include "CommandWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CommandWords, SplitsAtBlanksOutsideDoubleQuotes)
{
    struct Case {
        const char* why;
        const char* command;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"an unpacker template", "unzip -o %A %F -d %T", {"unzip", "-o", "%A", "%F", "-d", "%T"}},
        {"runs of blanks and tabs", "  arj \t e   %A  ", {"arj", "e", "%A"}},
        {"a quoted program path", "\"/opt/my tools/unrar\" e %A", {"/opt/my tools/unrar", "e", "%A"}},
        {"quotes inside a word", "-o\"%T\"/x a\"b c\"d", {"-o%T/x", "ab cd"}},
        {"an empty quoted word", "prog \"\" x", {"prog", "", "x"}},
        {"an unmatched quote runs to the end", "prog \"a b", {"prog", "a b"}},
        {"backslashes are plain bytes", "rar e %A %T\\", {"rar", "e", "%A", "%T\\"}},
        {"nothing but blanks", "   ", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words;
        // Each word is copied with its length, so an empty quoted word is compared as an empty
        // string and is not dropped.
        for (const IString& word : SplitCommandWords(c.command))
            words.emplace_back(static_cast<const char*>(word), word.length());
        EXPECT_EQ(words, c.words) << c.why;
    }
}
