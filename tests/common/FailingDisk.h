#pragma once
// FailingDisk: a file system mounted over a folder that fails writes as a
// real disk does: full (a small tmpfs filled up: ENOSPC) or broken (an ext4
// file system on a loop device, shut down as after a fault of the device:
// EIO).
//
// The mount lives in a mount namespace of the calling thread's own, which the
// thread leaves again when the disk goes: no other process sees it, and it
// goes with the test process whatever ends it. Only the calling thread sees
// the failing disk. It needs root (CAP_SYS_ADMIN), and for a broken disk a
// loop device and mkfs.ext4 (e2fsprogs); elsewhere there is none to offer.

#include <filesystem>
#include <string>

class FailingDisk {
public:
    enum class Fault { full, broken };

    FailingDisk(const std::filesystem::path& folder, Fault fault);
    // Unmounts the disk with whatever it holds and returns the thread to the
    // process's mount namespace.
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    // Whether the folder is on the failing disk; else why() tells why not.
    bool ready() const { return m_ready; }
    const std::string& why() const { return m_why; }

private:
    bool enterOwnMountNamespace();
    bool mountFull();
    bool mountBroken();
    bool fail(const std::string& what);

    std::filesystem::path m_folder;
    int m_previousNamespace = -1;
    bool m_mounted = false;
    bool m_ready = false;
    std::string m_why;
};
