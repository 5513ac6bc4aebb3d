#pragma once
// Small functions on NUL-terminated 8-bit strings in the system's code page:
// bounded copy, prefix compare, case-folding search, and numbers and sizes
// written with German separators. None allocates or keeps state.

// Buffer sizes that hold every result of LongToAscii and FormatSize.
constexpr int LongToAsciiBufferSize = 27;   // "-9.223.372.036.854.775.808" and the NUL
constexpr int FormatSizeBufferSize = 24;    // "17.592.186.044.415,9 MB" and the NUL

// Copies src up to its NUL but no more than size - 1 bytes, then a NUL; with
// size 1 dst becomes empty, with a size below 1 it is left untouched.
char* StrCopy(char* dst, const char* src, int size);

// Compares a and b byte by byte, case distinct, over at most n positions; ends
// with 0 where either string ends, so a prefix compares equal. Otherwise the
// byte of a minus the byte of b at the first difference (both 0 to 255).
int StrniCmp(const char* a, const char* b, int n);

// The leftmost occurrence of pattern in text, "A" to "Z" matching "a" to "z"
// and every other byte, umlauts included, matching only itself. text itself
// for an empty pattern, null when there is no occurrence.
const char* StriStr(const char* text, const char* pattern);

// value in decimal with "." between groups of three digits and a leading "-"
// when negative: 1234567 gives "1.234.567". buf holds LongToAsciiBufferSize.
char* LongToAscii(char* buf, long value);

// A byte count for people: "1.023 Bytes", "1,5 kB", "12 MB". Below 1 kB the
// number of bytes; below 1 MB whole kB, else whole MB. A comma and the tenths
// of the unit, rounded down, follow when the rest below the unit (counted in
// bytes for kB, in whole kB for MB) is not 0, so 1100 bytes give "1,0 kB".
// buf holds FormatSizeBufferSize.
char* FormatSize(char* buf, unsigned long size);
