#pragma once
// ISharedResource: a resource that one thread of all processes of the user
// holds at a time, found by name (the single-instance lock "Vesk/2"). It is
// an flock'ed lock file (SystemObjectName.h); the system frees the lock when
// its holder dies, however it ends.

#include "IResource.h"
#include "IString.h"

#include <atomic>
#include <thread>

class ISharedResource : public IResource {
public:
    // Creates the lock file of that name, or opens it when it exists. A name
    // that cannot become a lock file is reported by lock().
    explicit ISharedResource(const IString& name);
    // Gives up a lock that is still held.
    ~ISharedResource() override;
    ISharedResource(const ISharedResource&) = delete;
    ISharedResource& operator=(const ISharedResource&) = delete;

    ISharedResource& lock(long timeoutMs = indefiniteWait) override;
    ISharedResource& unlock() override;

private:
    bool lockFile(long timeoutMs);

    int m_fd = -1;
    int m_openError = 0;
    IMutexSem m_threads;  // the holding thread within this process
    std::atomic<std::thread::id> m_holder;
    unsigned long m_depth = 0;
};
