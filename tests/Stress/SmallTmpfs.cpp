/*
 * Wraps a size-limited tmpfs mount. EnterOwnMountNamespace makes mounts private to the process and
 * checks with a 64 KiB test mount that tmpfs is allowed. A SmallTmpfs then stays mounted over its
 * directory until destroyed; fillUp packs it with a filler file and makeRoom deletes that file.
 */
#include "SmallTmpfs.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* fillerName = "zz-filler";

}  // namespace

bool SmallTmpfs::EnterOwnMountNamespace(std::string& why)
{
    if (unshare(CLONE_NEWNS) != 0) {
        why = std::string("no mount namespace of our own: ") + std::strerror(errno);
        return false;
    }
    // Mounts made here must not propagate back to the namespace we came from.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        why = std::string("mounts cannot be made private: ") + std::strerror(errno);
        return false;
    }
    char probe[] = "/tmp/vesk-tmpfs-probe.XXXXXX";
    if (!mkdtemp(probe)) {
        why = std::string("no directory for a test mount: ") + std::strerror(errno);
        return false;
    }
    bool mounted;
    {
        // The test mount lives only in this block, so it is unmounted before the probe directory
        // is removed.
        SmallTmpfs tmpfs(probe, 64 * 1024);
        mounted = tmpfs.mounted();
        if (!mounted)
            why = std::string("mount -t tmpfs refused: ") + std::strerror(errno);
    }
    rmdir(probe);
    return mounted;
}

SmallTmpfs::SmallTmpfs(const fs::path& dir, unsigned long size) : m_dir(dir), m_filler(dir / fillerName)
{
    const std::string options = "size=" + std::to_string(size) + ",mode=0700";
    m_mounted = mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

SmallTmpfs::~SmallTmpfs()
{
    // MNT_DETACH unmounts even while files on it are still open.
    if (m_mounted)
        umount2(m_dir.c_str(), MNT_DETACH);
}

void SmallTmpfs::fillUp(unsigned long room)
{
    const int fd = open(m_filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const std::vector<char> block(4096, 'x');
    // Writes 4096-byte blocks until write returns 0 or fails, which on the full tmpfs means
    // ENOSPC.
    while (write(fd, block.data(), block.size()) > 0) {
    }
    struct stat filler;
    if (fstat(fd, &filler) == 0) {
        // Cutting room bytes off the filler frees them: a 40960-byte filler with room 8192 keeps
        // 32768. If that cut fails, the filler is emptied, which frees all of it.
        const off_t keep = filler.st_size > off_t(room) ? filler.st_size - off_t(room) : 0;
        if (ftruncate(fd, keep) != 0)
            ftruncate(fd, 0);
    }
    close(fd);
}

void SmallTmpfs::makeRoom()
{
    unlink(m_filler.c_str());
}
