#pragma once
// ISharedResource: a resource that one thread of all processes of the user
// holds at a time, found by name (the single-instance lock "Vesk/2"). It is
// an flock'ed lock file (SystemObjectName.h); the system frees the lock when
// its holder dies, however it ends.
//
// The lock file is made in the user's substitute directory too, where that
// can be used, and both are locked: when the directory of named objects
// cannot be used (another account made its name first), the substitute
// alone serves, and still keeps out every other start, made before or after,
// whichever directory that one could use.

#include "IResource.h"
#include "IString.h"
#include "SystemObjectName.h"

#include <atomic>
#include <chrono>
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

    // The IAccessError's error id is ETIMEDOUT when another holds the
    // resource, else why no lock could be made or taken.
    ISharedResource& lock(long timeoutMs = indefiniteWait) override;
    ISharedResource& unlock() override;

    // Why the directory of named objects could not hold the lock file; its
    // folder is empty when it could.
    const SystemObjectDirectoryFault& directoryFault() const { return m_directoryFault; }
    // The substitute directory when it holds the lock file instead of the
    // usual one; else empty.
    const IString& substituteDirectory() const { return m_substituteDirectory; }
    // Why the substitute directory could not hold the lock file; its folder
    // is empty when it could or when HOME names none.
    const SystemObjectDirectoryFault& substituteFault() const { return m_substituteFault; }

private:
    bool lockFiles(long timeoutMs);
    static bool lockFile(int fd, std::chrono::steady_clock::time_point deadline, bool waitsForEver);

    int m_fd = -1;            // the lock file in the usual directory
    int m_substituteFd = -1;  // the one in the substitute directory
    int m_openError = 0;
    SystemObjectDirectoryFault m_directoryFault;
    SystemObjectDirectoryFault m_substituteFault;
    IString m_substituteDirectory;
    IMutexSem m_threads;  // the holding thread within this process
    std::atomic<std::thread::id> m_holder;
    unsigned long m_depth = 0;
};
