#pragma once
// Sample archives of every kind for the archive tests, and two ways to list them: with
// the readers under test and with lsar, an independent lister.

#include "Archive.h"
#include "FileType.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// One member as a lister reports it.
struct ListedMember {
    std::string name;
    long size = 0;
    std::string stamp; // "YYYY-MM-DD HH:MM:SS"

    bool operator==(const ListedMember&) const = default;
};
void PrintTo(const ListedMember& member, std::ostream* out);

struct SampleArchive {
    std::string label;
    TFileType kind;
    std::filesystem::path path;
};

// Archives made on first use, once per test program: by zip, arj, arc and lha from the
// same files (with fixed modification times and one member in a subdirectory where
// the format keeps directories), and by the ZOO and RAR writers, with a deleted ZOO
// entry and RAR comment and sub-blocks between the files.
const SampleArchive& Sample(const std::string& label);
// The labels of all samples, for parameterised tests.
std::vector<std::string> SampleLabels();

// Lists with the reader for `kind`; the path is opened fresh. Fails the current test
// when a walk stands still or goes back (each member must leave the file position
// further on than the one before), or does not end.
std::vector<ListedMember> ListArchive(TFileType kind, const std::filesystem::path& path);

// Lists with lsar, leaving out directories and deleted entries; names with "/".
std::vector<ListedMember> ListWithLsar(const std::filesystem::path& path);

// Names as lsar gives them: with "/" between directories.
std::vector<ListedMember> WithSlashes(std::vector<ListedMember> members);
