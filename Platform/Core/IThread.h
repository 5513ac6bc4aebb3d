#pragma once
// IThread: one thread of execution that runs an entry function with one
// argument. An object can start a new run once the previous one has ended.

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

class IThread {
public:
    using EntryFunction = void (*)(void* argument);

    IThread() = default;
    // Waits for a run that has not ended yet, unless the object is destroyed
    // by its own thread, which then runs on unattached.
    ~IThread();
    IThread(const IThread&) = delete;
    IThread& operator=(const IThread&) = delete;

    // Starts a new thread that calls entry(argument). False when this object's
    // thread is still running or the system refuses a new thread.
    bool start(EntryFunction entry, void* argument);

    // True from a successful start until the entry function has returned.
    bool isStarted() const { return m_isRunning->load(); }

    // Waits until the entry function has returned; at once when nothing runs
    // or when called by the thread itself.
    void join();

private:
    std::mutex m_control;
    std::thread m_thread;
    // Shared with the running thread, which may outlive this object.
    std::shared_ptr<std::atomic<bool>> m_isRunning = std::make_shared<std::atomic<bool>>(false);
};
