#include "C_MutexSemaphore.h"

#include "WaitDeadline.h"

#include <cerrno>
#include <new>
#include <pthread.h>
#include <unistd.h>

namespace {

// The semaphore's memory: the mutex, and which thread owns it with how many
// requests. Only the owner writes the two, while it holds the mutex; anybody
// reads the owner, and only the owner finds itself there. A release by a
// thread that does not own the semaphore is refused from here instead of
// resting on the mutex's refusal, which a thread checker reports as misuse.
struct MutexState {
    pthread_mutex_t mutex;
    std::atomic<pid_t> owner{0};
    int requests = 0;
};
// Other processes read the owner in the shared memory too.
static_assert(std::atomic<pid_t>::is_always_lock_free);

MutexState& State(const SemaphoreMemory& memory)
{
    return *static_cast<MutexState*>(memory.State());
}

void Initialize(void* memory, bool shared)
{
    auto* state = new (memory) MutexState;
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    if (shared) {
        pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
        pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
    }
    pthread_mutex_init(&state->mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

// After the calling thread took the mutex; an owner that died holding it is
// replaced.
void Taken(MutexState& state)
{
    if (state.owner.load() == gettid()) {
        ++state.requests;
    } else {
        state.owner.store(gettid());
        state.requests = 1;
    }
}

}  // namespace

C_MutexSemaphore::C_MutexSemaphore(const char* name, int initiallyOwned, int shared)
{
    bool owned = false;
    m_handle = SemaphoreMemory::OpenOrCreate(name, SemaphoreKind::mutex, sizeof(MutexState), shared != 0,
                                             [initiallyOwned, &owned](void* memory, bool isShared) {
                                                 Initialize(memory, isShared);
                                                 auto& state = *static_cast<MutexState*>(memory);
                                                 if (initiallyOwned && pthread_mutex_lock(&state.mutex) == 0) {
                                                     Taken(state);
                                                     owned = true;
                                                 }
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
    MutexState& state = State(*m_handle);
    if (state.owner.load() != gettid())
        return 0;
    // The counts change before the release: once released, another thread may
    // take the semaphore and the counts are its.
    if (--state.requests == 0)
        state.owner.store(0);
    const bool heldHere = m_owner.load() == std::this_thread::get_id() && m_held > 0;
    if (heldHere && --m_held == 0)
        m_owner.store(std::thread::id());
    if (pthread_mutex_unlock(&state.mutex) == 0)
        return 1;
    if (heldHere) {
        m_owner.store(std::this_thread::get_id());
        ++m_held;
    }
    state.owner.store(gettid());
    ++state.requests;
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
    MutexState& state = State(*m_handle);
    pthread_mutex_t* mutex = &state.mutex;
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
    Taken(state);
    Acquired();
    return 1;
}
