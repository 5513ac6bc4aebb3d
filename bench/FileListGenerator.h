#pragma once
// Writes a large file list of the kind remote systems publish: boxed area
// headers, file lines with name, size, date and description in code page 437
// (umlauts included), and indented continuation lines of long descriptions.
// The same line count always gives the same list.

#include <string>

// Writes lines lines to path; false when the file cannot be written.
bool WriteFileList(const std::string& path, long lines);
