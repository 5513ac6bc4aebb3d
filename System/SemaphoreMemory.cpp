/*
 * Provides the memory that holds a semaphore's state, in one of three forms: a named POSIX
 * shared-memory object, an anonymous shared mapping, or an aligned heap block for a private
 * semaphore. Each block starts with a header holding a ready flag and the kind, and the state
 * begins 64 bytes in. Open attaches to an existing name, Create makes a fresh block and runs the
 * caller's initializer, and OpenOrCreate combines the two under races with other processes. Every
 * user of a named object holds a shared flock on it, and the destructor of the last user removes
 * the name.
 */
#include "SemaphoreMemory.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sched.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Semaphore names must begin with this prefix, matched regardless of case; the rest of the name
// becomes the object name.
constexpr char namePrefix[] = "\\SEM32\\";
constexpr size_t namePrefixLength = sizeof(namePrefix) - 1;
// The space reserved for the header, which is also the alignment of the private heap block.
constexpr size_t stateOffset = 64;
// How often an opener looks again for a creator that has not finished
// preparing the state, and for a name that another process created between
// a failed open and the creation.
constexpr int openAttempts = 1000;

// These characters are copied into the object name as they are; every other byte is escaped.
bool StandsForItself(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

void Pause()
{
    usleep(1000);
}

// Whether the object name still stands for the object that status describes.
bool StillNamed(const std::string& objectName, const struct stat& status)
{
    // Opens the name afresh: if the last user unlinked it, or a new object took the name, the open
    // fails or the device and inode differ.
    const int fd = shm_open(objectName.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW, 0);
    if (fd < 0)
        return false;
    struct stat current;
    const bool same = fstat(fd, &current) == 0 && current.st_dev == status.st_dev && current.st_ino == status.st_ino;
    close(fd);
    return same;
}

}  // namespace

struct SemaphoreMemory::Header {
    std::atomic<uint32_t> ready;  // 1 once the creator has prepared the state
    uint32_t kind;
};

std::string SemaphoreObjectName(const char* name)
{
    if (strncasecmp(name, namePrefix, namePrefixLength) != 0)
        return {};
    // The effective user id in the name gives each user a separate set of semaphores.
    std::string objectName = "/vesk-sem32-" + std::to_string(geteuid()) + "-";
    const size_t start = objectName.size();
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name) + namePrefixLength; *p; ++p) {
        // Lower-case letters are raised, so names that differ only by case map to one object. For
        // example, a tail of "app/lock" becomes "APP%2FLOCK".
        const unsigned char c = (*p >= 'a' && *p <= 'z') ? *p - 'a' + 'A' : *p;
        if (StandsForItself(c)) {
            objectName += static_cast<char>(c);
        } else {
            char escaped[4];
            snprintf(escaped, sizeof escaped, "%%%02X", c);
            objectName += escaped;
        }
    }
    // An empty tail, or a name longer than NAME_MAX, yields an empty string, which every caller
    // treats as failure.
    if (objectName.size() == start || objectName.size() > NAME_MAX)
        return {};
    return objectName;
}

SemaphoreMemory::SemaphoreMemory(void* mapping, size_t size, void* state, int fd, std::string objectName)
    : m_mapping(mapping)
    , m_size(size)
    , m_state(state)
    , m_fd(fd)
    , m_objectName(std::move(objectName))
{
}

SemaphoreMemory::~SemaphoreMemory()
{
    // A size of 0 marks the private heap block, which needs the aligned delete that matches its
    // aligned new.
    if (m_size == 0) {
        ::operator delete(m_mapping, std::align_val_t(stateOffset));
        return;
    }
    munmap(m_mapping, m_size);
    // An anonymous shared mapping has no name to remove.
    if (m_fd < 0)
        return;
    // Every user holds a shared lock: whoever gets the exclusive one is the last.
    if (flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        shm_unlink(m_objectName.c_str());
    // Closing the descriptor also releases this process's flock.
    close(m_fd);
}

SemaphoreMemory::OpenResult SemaphoreMemory::Open(const char* name, SemaphoreKind kind, size_t stateSize,
                                                  std::shared_ptr<SemaphoreMemory>& memory)
{
    const std::string objectName = SemaphoreObjectName(name);
    if (objectName.empty())
        return OpenResult::failed;
    // The open is made without O_CREAT, and ENOENT is reported as missing so that the caller may
    // create the name.
    const int fd = shm_open(objectName.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0);
    if (fd < 0)
        return errno == ENOENT ? OpenResult::missing : OpenResult::failed;
    const size_t size = stateOffset + stateSize;
    struct stat status;
    // The shared lock blocks while a last user holds the exclusive lock during its removal of the
    // name.
    if (flock(fd, LOCK_SH) != 0 || fstat(fd, &status) != 0) {
        close(fd);
        return OpenResult::failed;
    }
    // The last user may have removed the name before this lock was granted.
    if (!StillNamed(objectName, status)) {
        close(fd);
        return OpenResult::missing;
    }
    void* mapping = MAP_FAILED;
    // Only an object owned by this user and of exactly the expected size is mapped; any other
    // object counts as failed.
    if (status.st_uid == geteuid() && static_cast<size_t>(status.st_size) == size)
        mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapping == MAP_FAILED) {
        close(fd);
        return OpenResult::failed;
    }
    const auto* header = static_cast<const Header*>(mapping);
    int attempts = 0;
    // A creator may still be initializing, so this looks up to 1,000 times, 1 ms apart, which is
    // about a second, before giving up. The acquire load pairs with the creator's release store,
    // so the state is seen fully prepared.
    while (header->ready.load(std::memory_order_acquire) == 0 && ++attempts < openAttempts)
        Pause();
    // A name made for another kind of semaphore is refused.
    if (attempts == openAttempts || header->kind != static_cast<uint32_t>(kind)) {
        munmap(mapping, size);
        close(fd);
        return OpenResult::failed;
    }
    // fd stays open in the object, because it carries the shared lock for as long as this user
    // exists.
    memory.reset(new SemaphoreMemory(mapping, size, static_cast<char*>(mapping) + stateOffset, fd, objectName));
    return OpenResult::opened;
}

std::shared_ptr<SemaphoreMemory> SemaphoreMemory::Create(const char* name, SemaphoreKind kind, size_t stateSize,
                                                         bool shared, const Initializer& initialize)
{
    const size_t size = stateOffset + stateSize;
    const bool named = name && *name;
    void* mapping = nullptr;
    int fd = -1;
    std::string objectName;
    if (named) {
        objectName = SemaphoreObjectName(name);
        if (objectName.empty())
            return nullptr;
        // O_EXCL lets only one process create the name; any other gets EEXIST, which OpenOrCreate
        // checks.
        fd = shm_open(objectName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
        if (fd < 0)
            return nullptr;
        // The shared lock is taken before the size is set, so the creator counts as a user from
        // the start.
        mapping = flock(fd, LOCK_SH) == 0 && ftruncate(fd, static_cast<off_t>(size)) == 0
                      ? mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                      : MAP_FAILED;
        if (mapping == MAP_FAILED) {
            // A failed creation removes the name, so that no unprepared object is left behind for
            // openers.
            shm_unlink(objectName.c_str());
            close(fd);
            return nullptr;
        }
    } else if (shared) {
        // An unnamed but shared semaphore gets an anonymous MAP_SHARED mapping, which children
        // made by fork share.
        mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (mapping == MAP_FAILED)
            return nullptr;
    } else {
        mapping = ::operator new(size, std::align_val_t(stateOffset), std::nothrow);
        if (!mapping)
            return nullptr;
    }

    static_assert(sizeof(Header) <= stateOffset);
    // The header is value-initialized, so ready stays 0 while the initializer runs.
    auto* header = new (mapping) Header{};
    header->kind = static_cast<uint32_t>(kind);
    void* state = static_cast<char*>(mapping) + stateOffset;
    // The initializer learns whether other processes may see the state.
    initialize(state, named || shared);
    // ready is published last with release ordering, so an opener that sees 1 also sees the kind
    // and the initialized state.
    header->ready.store(1, std::memory_order_release);
    return std::shared_ptr<SemaphoreMemory>(
        new SemaphoreMemory(mapping, named || shared ? size : 0, state, fd, std::move(objectName)));
}

std::shared_ptr<SemaphoreMemory> SemaphoreMemory::OpenOrCreate(const char* name, SemaphoreKind kind,
                                                               size_t stateSize, bool shared,
                                                               const Initializer& initialize)
{
    // An empty or null name skips the open and creates a fresh block.
    if (!name || !*name)
        return Create(nullptr, kind, stateSize, shared, initialize);
    for (int attempt = 0; attempt < openAttempts; ++attempt) {
        std::shared_ptr<SemaphoreMemory> memory;
        const OpenResult result = Open(name, kind, stateSize, memory);
        if (result == OpenResult::opened)
            return memory;
        if (result == OpenResult::failed)
            return nullptr;
        memory = Create(name, kind, stateSize, shared, initialize);
        // errno is read only when Create failed; EEXIST means another process created the name
        // after Open found it missing.
        if (memory || errno != EEXIST)
            return memory;
        // Another process created the name meanwhile: open it.
        sched_yield();
    }
    // After 1,000 rounds of losing such races, the call gives up.
    return nullptr;
}
