#include "C_MutexSemaphore.h"

#include "WaitDeadline.h"

#include <cerrno>
#include <pthread.h>

namespace {

pthread_mutex_t* Mutex(const SemaphoreMemory& memory)
{
    return static_cast<pthread_mutex_t*>(memory.State());
}

void Initialize(void* state, bool shared)
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    if (shared) {
        pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
        pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
    }
    pthread_mutex_init(static_cast<pthread_mutex_t*>(state), &attributes);
    pthread_mutexattr_destroy(&attributes);
}

}  // namespace

C_MutexSemaphore::C_MutexSemaphore(const char* name, int initiallyOwned, int shared)
{
    bool owned = false;
    m_handle = SemaphoreMemory::OpenOrCreate(name, SemaphoreKind::mutex, sizeof(pthread_mutex_t), shared != 0,
                                             [initiallyOwned, &owned](void* state, bool isShared) {
                                                 Initialize(state, isShared);
                                                 if (initiallyOwned)
                                                     owned = pthread_mutex_lock(static_cast<pthread_mutex_t*>(state)) == 0;
                                             });
    if (owned)
        Acquired();
}

// Releases only what the destroying thread holds through this object: unlocking
// a mutex one does not own is undefined for other threads' requests.
C_MutexSemaphore::~C_MutexSemaphore()
{
    if (m_handle && m_owner.load() == std::this_thread::get_id()) {
        while (m_held > 0 && Unlock()) {
        }
    }
}

int C_MutexSemaphore::Unlock()
{
    if (!m_handle)
        return 0;
    // The count changes before the release: once released, another thread may
    // take the semaphore and the count is its.
    const bool heldHere = m_owner.load() == std::this_thread::get_id() && m_held > 0;
    if (heldHere && --m_held == 0)
        m_owner.store(std::thread::id());
    if (pthread_mutex_unlock(Mutex(*m_handle)) == 0)
        return 1;
    if (heldHere) {
        m_owner.store(std::this_thread::get_id());
        ++m_held;
    }
    return 0;
}

void C_MutexSemaphore::Acquired()
{
    if (m_owner.load() == std::this_thread::get_id()) {
        ++m_held;
    } else {
        m_owner.store(std::this_thread::get_id());
        m_held = 1;
    }
}

int C_MutexSemaphore::Lock(long timeout)
{
    if (!m_handle)
        return 0;
    pthread_mutex_t* mutex = Mutex(*m_handle);
    int result;
    if (timeout == immediateReturn) {
        result = pthread_mutex_trylock(mutex);
    } else if (timeout < 0) {
        result = pthread_mutex_lock(mutex);
    } else {
        const WaitDeadline deadline(timeout);
        result = pthread_mutex_clocklock(mutex, CLOCK_MONOTONIC, &deadline.At());
    }
    if (result == EOWNERDEAD)
        result = pthread_mutex_consistent(mutex);
    if (result != 0)
        return 0;
    Acquired();
    return 1;
}
