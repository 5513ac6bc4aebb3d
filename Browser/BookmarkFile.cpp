/*
 * Connects an alias to its bookmark file through one CTempListFile for the .BKM kind, built on
 * first use. Read refills the set only after the whole file was read, and Save switches the
 * alias's name only once Replace has returned a path.
 */
#include "BookmarkFile.h"

#include "TempListFile.h"

#include "Alias.h"

namespace BookmarkFile {

namespace {

const CTempListFile& files()
{
    static const CTempListFile kind(".BKM", lineLimit);
    return kind;
}

}  // namespace

bool IsOwnFile(const IString& path)
{
    return files().IsOwnFile(path);
}

bool Read(const CAlias& alias, ISortedMap<CBookmark, long>& bookmarks)
{
    CTempListFile::Entries entries;
    if (!files().Read(alias.BookmarkFileName(), entries))
        return false;
    bookmarks.removeAll();
    for (const CTempListFile::Entry& entry : entries)
        bookmarks.add(CBookmark(entry.line, entry.text));
    return true;
}

bool Save(CAlias& alias, const ISortedMap<CBookmark, long>& bookmarks)
{
    const IString oldPath = alias.BookmarkFileName();
    if (bookmarks.isEmpty()) {
        // No file is written for an empty set, and the old one is not touched here.
        alias.SetBookmarkFileName("");
        return true;
    }
    CTempListFile::Entries entries;
    ISortedMap<CBookmark, long>::Cursor cursor(bookmarks);
    forCursor(cursor) {
        entries.push_back({cursor.element().Line, cursor.element().Text});
    }
    // An empty path back means the new file could not be written.
    const IString path = files().Replace(oldPath, entries);
    if (path.length() == 0)
        return false;
    alias.SetBookmarkFileName(path);
    return true;
}

}  // namespace BookmarkFile
