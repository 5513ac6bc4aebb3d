/*
 * Reads an alias file back into aliases, one per line, and lists pointers to them, valid only
 * while that vector lives unchanged.
 */
#include "StoredAliases.h"

#include "TempDir.h"

#include <string>

std::vector<CAlias> ReadAliases(const std::filesystem::path& path)
{
    std::vector<CAlias> aliases;
    const std::string bytes = ReadFileBytes(path);
    // Only lines ending in CR LF are read; text after the last CR LF is ignored.
    for (size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        CAlias alias;
        alias.ReadFromLine(bytes.substr(start, end - start).c_str());
        aliases.push_back(alias);
    }
    return aliases;
}

std::vector<const CAlias*> Pointers(const std::vector<CAlias>& aliases)
{
    std::vector<const CAlias*> pointers;
    for (const CAlias& alias : aliases)
        pointers.push_back(&alias);
    return pointers;
}
