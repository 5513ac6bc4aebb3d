/*
 * Makes a folder whose file system fails, for tests of the failures of writes and reads. The
 * constructor first moves the calling thread into a mount namespace of its own, with mounts
 * private, so what is mounted over the folder is seen by this thread alone. For Fault::full it
 * mounts a 64 KiB tmpfs and fills it to ENOSPC. Otherwise it mounts an ext4 image through a loop
 * device and shuts it down so that I/O there returns errors. fail() records the first reason in
 * m_why. The destructor unmounts and returns the thread to the namespace it came from.
 */
#include "FailingDisk.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/loop.h>
#include <sched.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Passed to posix_spawnp so that mkfs.ext4 gets this process's environment, PATH included.
extern char** environ;

namespace {

// The ioctl that takes an ext4 file system down as a failing device does;
// EXT4_GOING_FLAGS_NOLOGFLUSH: without writing the journal first.
constexpr unsigned long ext4Shutdown = _IOR('X', 125, uint32_t);
constexpr uint32_t withoutFlushingTheLog = 2;

// 2 * 1024 * 1024 = 2097152 bytes; ftruncate only extends the file, so the image starts as a hole.
constexpr off_t imageSize = 2 * 1024 * 1024;
// Bounds the retries when a free device is taken by another process first.
constexpr int loopAttempts = 10;

class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    // Closes the descriptor it held, if any, before taking the new one; -1 means none.
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// Runs mkfs.ext4 quietly on the image; true when it made the file system.
bool MakeExt4(const std::string& image)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only stdout goes to /dev/null, so mkfs errors still reach stderr. -F makes it work on a
    // plain file without asking.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> words = {"mkfs.ext4", "-q", "-F", image};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child;
    const int error = posix_spawnp(&child, "mkfs.ext4", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return false;
    int status;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A free loop device backed by image, open in loop: the kernel detaches it
// when its last user goes, the mount once that has taken it. Its path, or
// empty.
std::string AttachLoop(int image, Fd& loop)
{
    const Fd control(open("/dev/loop-control", O_RDWR | O_CLOEXEC));
    if (control.get() < 0)
        return std::string();
    // Another process may take the free device between the question and the
    // attach.
    for (int attempt = 0; attempt < loopAttempts; ++attempt) {
        const int number = ioctl(control.get(), LOOP_CTL_GET_FREE);
        if (number < 0)
            return std::string();
        const std::string device = "/dev/loop" + std::to_string(number);
        // Closes the previous attempt's device before opening the next one.
        loop.reset(open(device.c_str(), O_RDWR | O_CLOEXEC));
        if (loop.get() < 0)
            return std::string();
        loop_config config{};
        config.fd = static_cast<uint32_t>(image);
        // LOOP_CONFIGURE sets the backing file and the flags in one call, with no window in which
        // the device has a file but no autoclear.
        config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
        if (ioctl(loop.get(), LOOP_CONFIGURE, &config) == 0)
            return device;
        // Only EBUSY, a device taken in the meantime, is retried.
        if (errno != EBUSY)
            return std::string();
    }
    return std::string();
}

}  // namespace

FailingDisk::FailingDisk(const std::filesystem::path& folder, Fault fault) : m_folder(folder)
{
    // mountFull or mountBroken runs only when the namespace was entered, and m_why tells which
    // step failed.
    m_ready = enterOwnMountNamespace() && (fault == Fault::full ? mountFull() : mountBroken());
}

FailingDisk::~FailingDisk()
{
    // MNT_DETACH unmounts even while files inside are still open.
    if (m_mounted)
        umount2(m_folder.c_str(), MNT_DETACH);
    if (m_previousNamespace >= 0) {
        setns(m_previousNamespace, CLONE_NEWNS);
        close(m_previousNamespace);
    }
}

bool FailingDisk::fail(const std::string& what)
{
    // errno must still hold the failed call's error here. For that reason, the failed unshare
    // keeps it across close.
    m_why = what + ": " + std::strerror(errno);
    return false;
}

bool FailingDisk::enterOwnMountNamespace()
{
    // Opened before unshare, as the handle that the destructor goes back through.
    m_previousNamespace = open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
    if (m_previousNamespace < 0)
        return fail("the thread's mount namespace cannot be kept");
    if (unshare(CLONE_NEWNS) != 0) {
        const int error = errno;
        close(m_previousNamespace);
        m_previousNamespace = -1;
        errno = error;
        return fail("no mount namespace of the thread's own (it needs root)");
    }
    // Mounts made here must not reach the namespace the thread came from.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return fail("the mounts cannot be made private");
    return true;
}

bool FailingDisk::mountFull()
{
    // 65536 bytes, or 16 pages of 4096, kept small so that filling is quick; mode 0700 lets only
    // the owner in.
    if (mount("tmpfs", m_folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=65536,mode=0700") != 0)
        return fail("no tmpfs over " + m_folder.string());
    m_mounted = true;
    // Filled up to the last block; empty files and folders still fit.
    const Fd filler(open((m_folder / ".filler").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (filler.get() < 0)
        return fail("the tmpfs cannot be filled");
    const std::vector<char> block(4096, 'x');
    // Short writes are still positive and keep the loop going, so it stops only at an error or a
    // zero.
    while (write(filler.get(), block.data(), block.size()) > 0) {
    }
    // Any error other than ENOSPC means the tmpfs was not filled.
    if (errno != ENOSPC)
        return fail("the tmpfs cannot be filled");
    return true;
}

bool FailingDisk::mountBroken()
{
    char image[] = "/tmp/vesk-ext4.XXXXXX";
    const Fd imageFd(mkstemp(image));
    if (imageFd.get() < 0)
        return fail("no image file for an ext4 file system");
    const bool made = ftruncate(imageFd.get(), imageSize) == 0 && MakeExt4(image);
    // Unlinked at once and on every path; the open descriptor, and later the loop device, keep the
    // image alive.
    unlink(image);
    if (!made)
        return fail("mkfs.ext4 (e2fsprogs) made no file system");
    Fd loop;
    const std::string device = AttachLoop(imageFd.get(), loop);
    if (device.empty())
        return fail("no loop device");
    if (mount(device.c_str(), m_folder.c_str(), "ext4", MS_NOSUID | MS_NODEV, nullptr) != 0)
        return fail("the ext4 file system cannot be mounted");
    m_mounted = true;
    // The shutdown ioctl needs a descriptor on the mounted file system, so the folder's root is
    // opened.
    const Fd root(open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    uint32_t flags = withoutFlushingTheLog;
    if (root.get() < 0 || ioctl(root.get(), ext4Shutdown, &flags) != 0)
        return fail("the ext4 file system cannot be shut down");
    return true;
}
