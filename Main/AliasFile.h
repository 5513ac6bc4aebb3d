#pragma once
// AliasFile: ALIAS.DAT written from the alias list, and the area-title and
// bookmark files it names.
//
// A browser writes an alias's area-title or bookmark file under a new name
// and leaves the old one, which ALIAS.DAT on the disk still names. Once
// ALIAS.DAT holds the new name, the files of those forms that it no longer
// names are removed. So the file that ALIAS.DAT names exists whenever the
// program is killed; what a kill leaves over goes with the next removal.

#include "Alias.h"
#include "IString.h"

#include <set>
#include <string>
#include <vector>

namespace AliasFile {

// Writes the aliases in order, one line with CR LF each, readable by the
// owner only (they hold session passwords), the previous file becoming
// backupPath. False, with both files as they were, when a write failed.
bool Write(const IString& path, const IString& backupPath, const std::vector<const CAlias*>& aliases);

// The area-title and bookmark file names that the aliases hold.
std::set<std::string> ListFileNames(const std::vector<const CAlias*>& aliases);

// Removes the area-title and bookmark files of the browser's own form in the
// temporary-list directory whose paths are not in named.
void RemoveUnnamedListFiles(const std::set<std::string>& named);

}  // namespace AliasFile
