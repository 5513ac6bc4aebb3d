#include "C_Thread.h"

#include <algorithm>
#include <pthread.h>

namespace {

// Sizes of a few kilobytes, which suited the system the library comes from,
// are too small here (the C library and the sanitizers need more).
constexpr size_t smallestStack = 256 * 1024;

std::atomic<int> lastThreadId{0};

// The object whose Main this thread runs.
thread_local const C_Thread* runningThread = nullptr;

}  // namespace

C_Thread::C_Thread()
    : m_guard(nullptr, 0, 0)
    , m_done(nullptr, 1, 0)
{
}

C_Thread::~C_Thread()
{
    Stop(1);
}

int C_Thread::Main()
{
    return 0;
}

bool C_Thread::OnOwnThread() const
{
    return runningThread == this;
}

int C_Thread::Start(unsigned int stackSize)
{
    if (!m_guard.Lock(C_Semaphore::indefiniteWait))
        return 0;
    m_stop = 0;
    m_done.Unlock();
    m_guard.Unlock();

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_attr_setstacksize(&attributes, std::max<size_t>(stackSize, smallestStack));
    pthread_t thread;
    const bool created = pthread_create(&thread, &attributes, entry, this) == 0;
    pthread_attr_destroy(&attributes);
    if (!created) {
        // No thread will post done: post it here, so that Stop(1) and the
        // destructor do not wait for ever.
        m_done.Post();
        return 0;
    }
    m_threadId = ++lastThreadId;
    return 1;
}

int C_Thread::Stop(int wait)
{
    if (!m_guard.Lock(C_Semaphore::indefiniteWait))
        return 0;
    m_stop = 1;
    m_guard.Unlock();
    if (wait)
        m_done.Lock(C_Semaphore::indefiniteWait);
    return 1;
}

void* C_Thread::entry(void* self)
{
    static_cast<C_Thread*>(self)->execute();
    return nullptr;
}

void C_Thread::execute()
{
    runningThread = this;
    m_result = Main();
    runningThread = nullptr;
    // The last touch of this object: once done is posted, its owner may
    // destroy it.
    m_done.Post();
}
