#include "SemaphoreMemory.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char namePrefix[] = "\\SEM32\\";
constexpr size_t namePrefixLength = sizeof(namePrefix) - 1;
constexpr size_t stateOffset = 64;
// How often an opener looks again for a creator that has not finished
// preparing the state, and for a name whose last user is just removing it.
constexpr int openAttempts = 1000;

bool StandsForItself(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

void Pause()
{
    usleep(1000);
}

}  // namespace

struct SemaphoreMemory::Header {
    std::atomic<uint32_t> ready;  // 1 once the creator has prepared the state
    uint32_t kind;
    std::atomic<uint32_t> users;  // 0: the last user is removing the name
};

std::string SemaphoreObjectName(const char* name)
{
    if (strncasecmp(name, namePrefix, namePrefixLength) != 0)
        return {};
    std::string objectName = "/vesk-sem32-" + std::to_string(geteuid()) + "-";
    const size_t start = objectName.size();
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name) + namePrefixLength; *p; ++p) {
        const unsigned char c = (*p >= 'a' && *p <= 'z') ? *p - 'a' + 'A' : *p;
        if (StandsForItself(c)) {
            objectName += static_cast<char>(c);
        } else {
            char escaped[4];
            snprintf(escaped, sizeof escaped, "%%%02X", c);
            objectName += escaped;
        }
    }
    if (objectName.size() == start || objectName.size() > NAME_MAX)
        return {};
    return objectName;
}

SemaphoreMemory::SemaphoreMemory(void* mapping, size_t size, void* state, std::string objectName)
    : m_mapping(mapping)
    , m_size(size)
    , m_state(state)
    , m_objectName(std::move(objectName))
{
}

SemaphoreMemory::~SemaphoreMemory()
{
    if (m_size == 0) {
        ::operator delete(m_mapping, std::align_val_t(stateOffset));
        return;
    }
    if (!m_objectName.empty() && header()->users.fetch_sub(1) == 1)
        shm_unlink(m_objectName.c_str());
    munmap(m_mapping, m_size);
}

SemaphoreMemory::OpenResult SemaphoreMemory::Open(const char* name, SemaphoreKind kind, size_t stateSize,
                                                  std::shared_ptr<SemaphoreMemory>& memory)
{
    const std::string objectName = SemaphoreObjectName(name);
    if (objectName.empty())
        return OpenResult::failed;
    const int fd = shm_open(objectName.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0);
    if (fd < 0)
        return errno == ENOENT ? OpenResult::missing : OpenResult::failed;
    const size_t size = stateOffset + stateSize;
    struct stat status;
    void* mapping = MAP_FAILED;
    if (fstat(fd, &status) == 0 && status.st_uid == geteuid() && static_cast<size_t>(status.st_size) == size)
        mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (mapping == MAP_FAILED)
        return OpenResult::failed;

    auto* header = static_cast<Header*>(mapping);
    int attempts = 0;
    while (header->ready.load(std::memory_order_acquire) == 0 && ++attempts < openAttempts)
        Pause();
    uint32_t users = header->users.load();
    while (users > 0 && !header->users.compare_exchange_weak(users, users + 1)) {
    }
    if (attempts == openAttempts || users == 0 || header->kind != static_cast<uint32_t>(kind)) {
        if (users > 0)
            header->users.fetch_sub(1);
        munmap(mapping, size);
        return users == 0 ? OpenResult::missing : OpenResult::failed;
    }
    memory.reset(new SemaphoreMemory(mapping, size, static_cast<char*>(mapping) + stateOffset, objectName));
    return OpenResult::opened;
}

std::shared_ptr<SemaphoreMemory> SemaphoreMemory::Create(const char* name, SemaphoreKind kind, size_t stateSize,
                                                         bool shared, const Initializer& initialize)
{
    const size_t size = stateOffset + stateSize;
    const bool named = name && *name;
    void* mapping = nullptr;
    std::string objectName;
    if (named) {
        objectName = SemaphoreObjectName(name);
        if (objectName.empty())
            return nullptr;
        const int fd = shm_open(objectName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                                S_IRUSR | S_IWUSR);
        if (fd < 0)
            return nullptr;
        mapping = ftruncate(fd, static_cast<off_t>(size)) == 0
                      ? mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                      : MAP_FAILED;
        close(fd);
        if (mapping == MAP_FAILED) {
            shm_unlink(objectName.c_str());
            return nullptr;
        }
    } else if (shared) {
        mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (mapping == MAP_FAILED)
            return nullptr;
    } else {
        mapping = ::operator new(size, std::align_val_t(stateOffset), std::nothrow);
        if (!mapping)
            return nullptr;
    }

    static_assert(sizeof(Header) <= stateOffset);
    auto* header = new (mapping) Header{};
    header->kind = static_cast<uint32_t>(kind);
    header->users.store(1);
    void* state = static_cast<char*>(mapping) + stateOffset;
    initialize(state, named || shared);
    header->ready.store(1, std::memory_order_release);
    return std::shared_ptr<SemaphoreMemory>(
        new SemaphoreMemory(mapping, named || shared ? size : 0, state, std::move(objectName)));
}

std::shared_ptr<SemaphoreMemory> SemaphoreMemory::OpenOrCreate(const char* name, SemaphoreKind kind,
                                                               size_t stateSize, bool shared,
                                                               const Initializer& initialize)
{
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
        if (memory || errno != EEXIST)
            return memory;
        // Another process created the name meanwhile, or its last user is
        // removing it: open it again.
        sched_yield();
    }
    return nullptr;
}
