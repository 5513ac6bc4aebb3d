#pragma once
// CTempListFile: a kind of file that the browser keeps per alias in the
// directory of the setting TempListPath (area titles, bookmarks): one entry
// per line, "<line> <text>" with CR LF. Each save writes a new file named
// after the day of the year and the second of the day, "DDDSSSSS" in
// hexadecimal followed by the kind's extension; TempListPath goes in front of
// the name unchanged.
//
// The alias's file name comes from ALIAS.DAT: the file it names is read
// wherever it lies (it may be left from an earlier TempListPath). A save never
// deletes the file it replaces, since ALIAS.DAT on the disk still names it
// until the alias list is written again; the alias list removes the files of
// this form that no alias names once it has written ALIAS.DAT.

#include "IString.h"

#include <cstdint>
#include <vector>

class CTempListFile {
public:
    struct Entry {
        int32_t line;
        IString text;
    };
    using Entries = std::vector<Entry>;

    // extension with its dot (".LST"); lineLimit is the longest part of a line
    // that a read keeps, the rest of a longer line being skipped.
    CTempListFile(const char* extension, unsigned long lineLimit);

    // True when path is TempListPath followed by a file name of this kind.
    bool IsOwnFile(const IString& path) const;

    // The entries of the file at path, in file order. A line without a number
    // and a text, or whose number is no line of a list, is skipped; a number
    // is read from its leading digits (0 when there are none). False, with
    // entries untouched, when path names no regular file or it cannot be
    // opened.
    bool Read(const IString& path, Entries& entries) const;

    // Writes the entries to a new file, complete and on the disk, and returns
    // its path; empty when it could not be written. The file at oldPath stays
    // as it is; the new name is never oldPath, even when that file is gone.
    IString Replace(const IString& oldPath, const Entries& entries) const;

private:
    IString newPath(const IString& avoid) const;

    IString m_extension;
    unsigned long m_lineLimit;
};
