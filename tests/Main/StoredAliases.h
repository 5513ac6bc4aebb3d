#pragma once
// The aliases an alias file holds, read back line by line as the alias list
// reads them, for tests that check what a writer left on disk.

#include "Alias.h"

#include <filesystem>
#include <vector>

std::vector<CAlias> ReadAliases(const std::filesystem::path& path);
// The aliases as the alias file's writer takes them.
std::vector<const CAlias*> Pointers(const std::vector<CAlias>& aliases);
