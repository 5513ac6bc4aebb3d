#pragma once
// The name and the creation of a TIC file: "%03X%05lX.TIC", the day of the
// year (1 for January 1st) and the seconds since midnight in upper-case
// hexadecimal. Two files made in the same second get the following seconds
// numbers, so a name already present is never reused or overwritten.

#include "IString.h"

IString TicFileName(int dayOfYear, long secondsSinceMidnight);

// Writes content as a new TIC file in directory (which ends in "/") under the
// first name from secondsSinceMidnight on that does not exist yet. The file
// appears under that name only when it is complete, since a tosser picks up
// whatever TIC file it finds; it is not for others to read, as it carries the
// TIC password. The path of the new file; empty when none could be written.
IString WriteNewTicFile(const IString& directory, int dayOfYear, long secondsSinceMidnight, const IString& content);

// Whether directory holds a TIC file (its name in any case) whose content is
// content: the TIC file of the same item of the same request, since a TIC
// file carries no date.
bool HoldsTicFile(const IString& directory, const IString& content);
