#pragma once
// The bookmark file of an alias: one bookmark per line, "<line> <text>" with
// CR LF, in line order, in a file "DDDSSSSS.BKM" under TempListPath, written
// anew at each save (see CTempListFile), which leaves the file it replaces to
// the alias list.

#include "Bookmark.h"

#include "ISortedMap.h"
#include "IString.h"

class CAlias;

namespace BookmarkFile {

// Longest part of a line that is kept; the rest of a longer line is skipped.
constexpr unsigned long lineLimit = 511;

// True when path is TempListPath followed by a bookmark file name of the form above.
bool IsOwnFile(const IString& path);

// Reads the alias's file into the set, which is emptied first. Lines without
// a number and a text, and lines whose number is no line, are skipped; of
// two bookmarks for one line the first counts. False, with the set
// untouched, when the alias names no regular file or it cannot be opened.
bool Read(const CAlias& alias, ISortedMap<CBookmark, long>& bookmarks);

// Writes the set to a new file and, once that is complete, switches the
// alias to it. An empty set clears the alias's name instead. False when the
// new file could not be written: then the alias's name stays as it was.
bool Save(CAlias& alias, const ISortedMap<CBookmark, long>& bookmarks);

}  // namespace BookmarkFile
