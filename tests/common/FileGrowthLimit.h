#pragma once
// FileGrowthLimit: while it lives, no file of the test's process may grow
// beyond a size, so that writes fail part-way as on a full disk. A write past
// the limit fails instead of ending the process.

#include <sys/resource.h>

class FileGrowthLimit {
public:
    explicit FileGrowthLimit(rlim_t bytes);
    ~FileGrowthLimit();
    FileGrowthLimit(const FileGrowthLimit&) = delete;
    FileGrowthLimit& operator=(const FileGrowthLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int);
};
