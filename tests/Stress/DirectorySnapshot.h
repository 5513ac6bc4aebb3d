#pragma once
// The files below a directory as bytes, by their path relative to it, taken
// before and after a writer ran so that each file can be compared with its
// old and its new version.

#include <ctime>
#include <filesystem>
#include <map>
#include <string>

using DirectorySnapshot = std::map<std::string, std::string>;

// Every regular file below dir; directories and symbolic links themselves
// are not listed (a link's target is, where it lies below dir).
DirectorySnapshot TakeSnapshot(const std::filesystem::path& dir);

// The name without its directories.
std::string BaseName(const std::string& relativePath);
// Whether the name ends in the extension (".tic"), ignoring case.
bool HasExtension(const std::string& relativePath, const char* extension);
// Whether the file is a temporary file of the program's one form.
bool IsTemporary(const std::string& relativePath);

// Sets the modification time of the file to seconds before now, as if that
// much time had passed since it was last written.
void Backdate(const std::filesystem::path& file, std::time_t seconds);
