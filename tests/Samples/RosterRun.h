#pragma once
// Runs the ROSTER program in a directory and reads back the index it wrote.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct RosterRun {
    std::string output;
    int exitCode = -1;
};

// ROSTER with its current directory in dir and the one argument given (none
// when empty).
RosterRun RunRoster(const std::filesystem::path& dir, const std::string& argument = std::string());

// ROSTER building in dir, stopped right after it has made its build file and,
// with stopAtLength above 0, again once its writes have made that file that
// long. At each stop the next of atStops runs, as another process could act
// at that step, and then ROSTER goes on. Fails the test when ROSTER did not
// stop as often as steps are given.
RosterRun RunStoppedRoster(const std::filesystem::path& dir, const std::vector<std::function<void()>>& atStops,
                           long stopAtLength = 0);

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
