#pragma once
// FileAccessWatch: counts, through the kernel's inotify, how often the files of one
// directory are opened and read, so that a test can tell that a lookup used what it
// kept instead of going back to the disk. Successive reads of one file without an
// event in between may count once; a count of 0 is exact.

#include <filesystem>
#include <map>
#include <string>

class FileAccessWatch {
public:
    explicit FileAccessWatch(const std::filesystem::path& directory);
    ~FileAccessWatch();
    FileAccessWatch(const FileAccessWatch&) = delete;
    FileAccessWatch& operator=(const FileAccessWatch&) = delete;

    struct Counts {
        int opens = 0;
        int reads = 0;
    };
    // What happened to each file (by name) since the last call.
    std::map<std::string, Counts> take();

private:
    int m_fd;
};
