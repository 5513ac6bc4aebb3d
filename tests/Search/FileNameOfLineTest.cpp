/*
 * Checks FileNameOfLine against a table of list lines: the word it copies into a buffer of
 * fileNameBufferSize bytes, and that it returns that same buffer. The cases cover leading blanks,
 * a tab and a box byte before the name, a start past the fifth column, a byte from 128 on ending
 * the word, an empty line, and the cutting of long words.
 */
#include "FileNameOfLine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileNameOfLine, TakesTheFirstWordWhenItStartsEarly)
{
    struct Case {
        std::string line;
        const char* name;
        const char* why;
    } cases[] = {
        {"  FILE.ZIP    12345  A modem driver", "FILE.ZIP", "blanks, name, size, description"},
        {"FILE.ZIP", "FILE.ZIP", "the whole line"},
        {"    X.ZIP 1", "X.ZIP", "starting in the fifth column"},
        {"     X.ZIP 1", "", "starting in the sixth column: a continuation"},
        {"\tA.ZIP", "A.ZIP", "a tab is skipped"},
        {"\xb3 A.ZIP", "A.ZIP", "a box character before the name is skipped"},
        {"GR\x84N.ZIP 1", "GR", "a byte from 128 on ends the name"},
        {"", "", "empty line"},
        {"   ", "", "blanks only"},
        {"A\x7f" "B C", "A\x7f" "B", "127 belongs to the word"},
        {std::string(300, 'N'), nullptr, "long words are cut"},
    };
    for (const Case& c : cases) {
        char buffer[fileNameBufferSize];
        // A null name marks the 300-byte word; the expected copy is cut to fileNameBufferSize - 1
        // bytes, which leaves room for the terminator.
        const std::string expected = c.name ? c.name : std::string(fileNameBufferSize - 1, 'N');
        EXPECT_EQ(FileNameOfLine(c.line.c_str(), buffer), buffer) << c.why;
        EXPECT_EQ(std::string(buffer), expected) << c.why;
    }
}

}  // namespace
