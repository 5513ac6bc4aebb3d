#pragma once
// Recognises the fields of a file-list line in the FILES.BBS style one after the
// other: file name, size, date and download counter. Each function starts at the
// column `*pos` (0-based), and on success moves it just behind the field and returns 1;
// a field that is not there leaves `*pos` unchanged and gives 0, so the caller can try
// another field at the same place. Lines are NUL-terminated 8-bit text.

#include "RequestItem.h"

// The name: the first word within the first ten columns (blanks, control characters
// and "|" before it are skipped); at most 39 characters. Always starts at column 0.
int ScanRequestItemName(CRequestItem& item, int* pos, const char* line);

// The size, with thousands groups, a decimal fraction of kilobytes or a "k"/"kb" unit.
// The item's size is set to 0 first, also when no size follows.
int ScanRequestItemSize(CRequestItem& item, int* pos, const char* line);

// A date as day, month (digits or a German or English name) and an optional year,
// separated by blanks, TABs, "-" or "."; the date is skipped, not kept.
int ScanRequestItemDate(int* pos, const char* line);

// A download counter: up to nine digits or blanks in [], () or {}, maybe followed by
// "+" or "*".
int ScanRequestCounter(int* pos, const char* line);
