/*
 * Reads and writes an alias's area-title file through one CTempListFile set up for ".LST" names
 * and lines of up to lineLimit characters. It converts between that file's entries and the
 * title-sorted set of CAreaTitle.
 */
#include "AreaTitleFile.h"

#include "TempListFile.h"

#include "Alias.h"

namespace AreaTitleFile {

namespace {

const CTempListFile& files()
{
    // Built on first use and shared by every call.
    static const CTempListFile kind(".LST", lineLimit);
    return kind;
}

}  // namespace

bool IsOwnFile(const IString& path)
{
    return files().IsOwnFile(path);
}

bool Read(const CAlias& alias, ISortedMap<CAreaTitle, IString>& titles)
{
    CTempListFile::Entries entries;
    if (!files().Read(alias.AreasFileName(), entries))
        return false;
    // The set is emptied only after the read succeeded, so a failed read keeps the old set.
    titles.removeAll();
    for (const CTempListFile::Entry& entry : entries)
        titles.add(CAreaTitle(entry.text, entry.line));
    return true;
}

bool Save(CAlias& alias, const ISortedMap<CAreaTitle, IString>& titles)
{
    CTempListFile::Entries entries;
    ISortedMap<CAreaTitle, IString>::Cursor cursor(titles);
    forCursor(cursor) {
        entries.push_back({cursor.element().Line, cursor.element().Title});
    }
    // Replace writes a new file and returns its path, or an empty text on failure. Only after
    // success is the alias pointed at the new file.
    const IString path = files().Replace(alias.AreasFileName(), entries);
    if (path.length() == 0)
        return false;
    alias.SetAreasFileName(path);
    return true;
}

}  // namespace AreaTitleFile
