#pragma once
// SemaphoreMemory: the memory that holds one semaphore's state, shared by
// every object that refers to that semaphore.
//
// - Unnamed and private: plain memory of this process.
// - Unnamed and shared: an anonymous shared mapping, which processes forked
//   after the creation share.
// - Named: a POSIX shared-memory object of the user's own, so that any of the
//   user's processes opens it by name. Names follow the system's rule: they
//   start with "\SEM32\" (any case) and ignore case. Each user holds a
//   shared lock on the object; the last one to close it (also after others
//   died) removes the name. An object that another user owns is never used.
//
// Event and mutex semaphores share one name space: opening a name that
// belongs to the other kind fails.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

enum class SemaphoreKind : uint32_t { event = 1, mutex = 2 };

class SemaphoreMemory {
public:
    enum class OpenResult { opened, missing, failed };
    // Prepares the state in fresh memory; shared tells whether other
    // processes may reach it.
    using Initializer = std::function<void(void* state, bool shared)>;

    // Opens the named semaphore of that kind.
    static OpenResult Open(const char* name, SemaphoreKind kind, size_t stateSize,
                           std::shared_ptr<SemaphoreMemory>& memory);
    // Creates a semaphore, named when name is neither null nor empty; null on failure.
    static std::shared_ptr<SemaphoreMemory> Create(const char* name, SemaphoreKind kind, size_t stateSize,
                                                   bool shared, const Initializer& initialize);
    // Opens the named semaphore, else creates it, as the semaphore classes'
    // constructors do; null when neither worked.
    static std::shared_ptr<SemaphoreMemory> OpenOrCreate(const char* name, SemaphoreKind kind, size_t stateSize,
                                                         bool shared, const Initializer& initialize);

    ~SemaphoreMemory();
    SemaphoreMemory(const SemaphoreMemory&) = delete;
    SemaphoreMemory& operator=(const SemaphoreMemory&) = delete;

    void* State() const { return m_state; }

private:
    struct Header;
    SemaphoreMemory(void* mapping, size_t size, void* state, int fd, std::string objectName);
    Header* header() const { return static_cast<Header*>(m_mapping); }

    void* m_mapping;
    size_t m_size;  // 0 for memory of this process alone
    void* m_state;
    int m_fd;  // the shared-memory object of a named semaphore, else -1
    std::string m_objectName;
};

// The shared-memory object name that stands for a semaphore name; empty when
// the name breaks the system's rule or is too long.
std::string SemaphoreObjectName(const char* name);
