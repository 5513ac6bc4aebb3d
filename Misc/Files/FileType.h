#pragma once
// The kinds of file the program tells apart: the archive kinds it can list and unpack,
// and, from file-type detection only, binary and text files.

#include <cstdint>

enum TFileType : uint8_t {
    ftNone = 0, // the file cannot be opened or read
    ftLha = 1,
    ftLzh = 2,
    ftZoo = 3,
    ftZip = 4,
    ftArj = 5,
    ftArc = 6,
    ftPak = 7,
    ftRar = 8,
    ftBinary = 9,
    ftText = 10,
};

// Classifies a file by its first 128 bytes: an archive kind by its signature (never
// ftPak: PAK archives share ARC's headers and come out as ftArc), else ftBinary when a
// control character other than TAB, LF, FF or CR occurs, else ftText. ftNone when the
// file cannot be opened.
TFileType QueryFileType(const char* fileName);
