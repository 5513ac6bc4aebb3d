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
    m_handle = SemaphoreMemory::OpenOrCreate(name, SemaphoreKind::mutex, sizeof(pthread_mutex_t), shared != 0,
                                             [initiallyOwned](void* state, bool isShared) {
                                                 Initialize(state, isShared);
                                                 if (initiallyOwned)
                                                     pthread_mutex_lock(static_cast<pthread_mutex_t*>(state));
                                             });
}

C_MutexSemaphore::~C_MutexSemaphore()
{
    if (m_handle) {
        while (pthread_mutex_unlock(Mutex(*m_handle)) == 0) {
        }
    }
}

int C_MutexSemaphore::Unlock()
{
    if (!m_handle)
        return 0;
    return pthread_mutex_unlock(Mutex(*m_handle)) == 0 ? 1 : 0;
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
    return result == 0 ? 1 : 0;
}
