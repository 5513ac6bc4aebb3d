#pragma once
// SmallTmpfs: a small tmpfs mounted over a directory and filled up to a few
// bytes, so that a writer meets a full disk: the real ENOSPC, at whatever
// write the space runs out, and not only a limit on one file's size.
//
// The mount lives in a mount namespace of the process's own, so it goes
// with the process whatever ends it and nobody else sees it. That needs
// root (CAP_SYS_ADMIN); without it there is no full disk to offer.

#include <filesystem>
#include <string>

class SmallTmpfs {
public:
    // Moves the process into a mount namespace of its own. False, with the
    // reason, when that or a test mount is refused. Call it before any
    // thread starts.
    static bool EnterOwnMountNamespace(std::string& why);

    // Mounts a tmpfs of size bytes over dir; false when refused.
    SmallTmpfs(const std::filesystem::path& dir, unsigned long size);
    // Unmounts it with whatever it holds.
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return m_mounted; }
    // Fills the file system with a file of its own until only room bytes
    // (rounded to its blocks) are free.
    void fillUp(unsigned long room);
    // Removes the filling again, as a sysop who makes room would.
    void makeRoom();

private:
    std::filesystem::path m_dir;
    std::filesystem::path m_filler;
    bool m_mounted = false;
};
