#pragma once
// The entries of a directory's FILES.BBS: one line per file, the file name at
// the start of the line and its description after it, continuation lines of
// an entry starting with ">" or "+". Other lines (headings, blank lines) are
// kept byte for byte, and so are line ends, CR LF or LF alike. A line belongs
// to a file when its first word equals the name without regard to case
// ("A" to "Z" folded).
//
// The list is the sysop's own: a rewrite writes the whole new content beside
// FILES.BBS, flushes it and only then puts it in place, so a failed write
// leaves FILES.BBS exactly as it was. The file is found in any case of its
// name (files.bbs); a new one is created as "FILES.BBS".

#include "IString.h"

// Removes every entry of name, each with its continuation lines, from the
// FILES.BBS in dir (which ends in "/"). 1 when FILES.BBS holds no entry of
// name afterwards. 0 without touching errorText when there is no FILES.BBS;
// 0 with errorText set when it could not be read or rewritten.
int RemoveFilesBbsEntry(const IString& dir, const IString& name, IString& errorText);

// Enters name with description into the FILES.BBS in dir (ending in "/", or
// empty for the current directory), creating the file when there is none.
// An existing entry is rewritten where it stands: with keepDescription its
// own description and continuation lines stay, otherwise it becomes one line
// with the new description. A new entry goes before the first line that
// sorts after it and does not start with a blank, ">" or "+", else at the
// end. Line ends and NULs in description are dropped. 1 on success; 0 with
// errorText set when FILES.BBS could not be read or written.
int AddFilesBbsEntry(const IString& dir, const IString& name, const IString& description,
                     IString& errorText, int keepDescription);
