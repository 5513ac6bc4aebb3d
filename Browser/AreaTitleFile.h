#pragma once
// The area-title file of an alias: one area per line, "<line> <title>" with
// CR LF, in title order, in a file "DDDSSSSS.LST" under TempListPath, written
// anew at each save (see CTempListFile), which leaves the file it replaces to
// the alias list.

#include "AreaTitle.h"

#include "ISortedMap.h"
#include "IString.h"

class CAlias;

namespace AreaTitleFile {

// Longest part of a line that is kept; the rest of a longer line is skipped.
constexpr unsigned long lineLimit = 255;

// True when path is TempListPath followed by an area-title file name of the form above.
bool IsOwnFile(const IString& path);

// Reads the alias's file into the set, which is emptied first. Lines without
// a number and a title, and lines whose number is no line, are skipped; of
// two areas with one title the first counts. False, with the set untouched,
// when the alias names no regular file or it cannot be opened.
bool Read(const CAlias& alias, ISortedMap<CAreaTitle, IString>& titles);

// Writes the set, also an empty one, to a new file and, once that is
// complete, switches the alias to it. False when the new file could not be
// written: then the alias's name stays as it was.
bool Save(CAlias& alias, const ISortedMap<CAreaTitle, IString>& titles);

}  // namespace AreaTitleFile
