#pragma once
// The name and the creation of a TIC file: "%03X%05lX.TIC", the day of the
// year (1 for January 1st) and the seconds since midnight in upper-case
// hexadecimal. Two files made in the same second get the following seconds
// numbers, so a name already present is never reused or overwritten.

#include "IString.h"

#include <cstdio>

IString TicFileName(int dayOfYear, long secondsSinceMidnight);

// Creates a TIC file in directory (which ends in "/"; empty means the current
// directory) under the first name from secondsSinceMidnight on that does not
// exist yet, and opens it for writing in binary mode: the writer puts CR LF
// itself. Null when no file could be created; else, when path is given, it
// receives the path of the new file.
std::FILE* CreateNewTicFile(const IString& directory, int dayOfYear, long secondsSinceMidnight,
                            IString* path = nullptr);
