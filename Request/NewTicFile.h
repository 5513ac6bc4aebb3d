#pragma once
// The name and the creation of a TIC file: "%03X%05lX.TIC", the day of the
// year (1 for January 1st) and the seconds since midnight in upper-case
// hexadecimal. Two files made in the same second get the following seconds
// numbers, so a name already present is never reused or overwritten.

#include "File.h"
#include "IString.h"

IString TicFileName(int dayOfYear, long secondsSinceMidnight);

// Creates a TIC file in directory (which ends in "/") under the first name
// from secondsSinceMidnight on that does not exist yet, and opens it in file
// for writing; the writer puts CR LF itself. False when no file could be
// created; else file.FileName() is the path of the new file.
bool CreateNewTicFile(CFile& file, const IString& directory, int dayOfYear, long secondsSinceMidnight);
