/*
 * Copies a file-list line's leading word into a caller's buffer.
 */
#include "FileNameOfLine.h"

namespace {

// The word may start at most at this 0-based column.
constexpr long lastStartColumn = 4;

bool IsWordByte(unsigned char byte)
{
    return byte >= 33 && byte <= 127;
}

}  // namespace

char* FileNameOfLine(const char* line, char (&buffer)[fileNameBufferSize])
{
    const unsigned char* text = reinterpret_cast<const unsigned char*>(line);
    long pos = 0;
    while (text[pos] && !IsWordByte(text[pos]))
        ++pos;
    int length = 0;
    // Example: "  a.zip x" skips two blanks to pos 2 and yields "a.zip"; six leading blanks give
    // pos 6 and the empty text, as does an empty line.
    if (pos <= lastStartColumn) {
        while (length < fileNameBufferSize - 1 && IsWordByte(text[pos + length])) {
            buffer[length] = static_cast<char>(text[pos + length]);
            ++length;
        }
    }
    buffer[length] = '\0';
    return buffer;
}
