#pragma once
// Runs the ROSTER program in a directory and reads back the index it wrote.

#include <filesystem>
#include <string>
#include <vector>

struct RosterRun {
    std::string output;
    int exitCode = -1;
};

// ROSTER with its current directory in dir and the one argument given (none
// when empty).
RosterRun RunRoster(const std::filesystem::path& dir, const std::string& argument = std::string());

// An entry of FILES.VSK, read through the index's own tree.
struct IndexEntry {
    std::string name;
    unsigned long size;
    unsigned date;
    unsigned directory;
    long ref;
};

// The entries in key order; fails the test when the index cannot be walked.
std::vector<IndexEntry> ReadIndex(const std::filesystem::path& file);
