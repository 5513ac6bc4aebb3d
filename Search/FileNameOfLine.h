#pragma once
// FileNameOfLine: the first word of a file-list line, the file name, as a
// search restricted to file names tests it. The word must start within the
// first five columns; it is a run of printable 7-bit bytes (33 to 127), so a
// blank, a control byte or any byte from 128 on ends it. A line whose first
// word starts further right (a description's continuation) yields the empty
// text.

constexpr int fileNameBufferSize = 256;

// Writes the name, NUL-terminated and at most fileNameBufferSize - 1 bytes,
// into buffer and returns buffer.
char* FileNameOfLine(const char* line, char (&buffer)[fileNameBufferSize]);
