/*
 * Saves the alias list through an atomic file, collects the list-file names the aliases hold, and
 * deletes the browser's own list files that none of those names point to. ListFileNames yields
 * exactly the set that RemoveUnnamedListFiles compares against, so a caller writes, then gathers
 * the names, then removes.
 */
#include "AliasFile.h"

#include "AreaTitleFile.h"
#include "BookmarkFile.h"
#include "Config.h"

#include "DirectorySearch.h"
#include "FileOperations.h"
#include "IAtomicFile.h"

namespace AliasFile {

bool Write(const IString& path, const IString& backupPath, const std::vector<const CAlias*>& aliases)
{
    IAtomicFile file(path, backupPath, IFilePermissions::ownerOnly);
    for (const CAlias* alias : aliases) {
        // Returning before commit leaves the atomic file uncommitted, so the previous file stays
        // in place.
        if (!file.write(alias->AsLine() + "\r\n"))
            return false;
    }
    return file.commit();
}

std::set<std::string> ListFileNames(const std::vector<const CAlias*>& aliases)
{
    std::set<std::string> names;
    for (const CAlias* alias : aliases) {
        // Both names of an alias are taken; empty ones are left out, so an alias without list
        // files adds nothing.
        for (const IString* name : {&alias->AreasFileName(), &alias->BookmarkFileName()}) {
            if (name->length())
                names.insert(std::string(static_cast<const char*>(*name), name->length()));
        }
    }
    return names;
}

void RemoveUnnamedListFiles(const std::set<std::string>& named)
{
    const IString& directory = config.TempListPath();
    for (const IFileStatus& file : FindFiles(directory + "*")) {
        const IString path = directory + file.name;
        // Only files of the browser's own form can go, so other files in the directory stay
        // whatever their name; the test is by full path, so named must hold full paths to match.
        const bool ownForm = AreaTitleFile::IsOwnFile(path) || BookmarkFile::IsOwnFile(path);
        if (ownForm && !named.count(std::string(static_cast<const char*>(path), path.length())))
            DeleteFile(path);
    }
}

}  // namespace AliasFile
