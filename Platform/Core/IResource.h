#pragma once
// IResource: something one thread at a time may hold, as the class library
// offers it: IPrivateResource within the process, ISharedResource
// (ISharedResource.h) across processes. IResourceLock holds one for a scope.

#include "IMutexSem.h"

class IResource {
public:
    static constexpr long indefiniteWait = -1;

    virtual ~IResource() = default;

    // Takes the resource for the calling thread, which may take it again (each
    // lock needs an unlock). Waits up to timeoutMs milliseconds (indefiniteWait:
    // no limit); IAccessError when the time runs out or the system fails.
    virtual IResource& lock(long timeoutMs = indefiniteWait) = 0;
    // Gives back one lock; IInvalidRequest when the calling thread holds none.
    virtual IResource& unlock() = 0;
};

class IPrivateResource : public IResource {
public:
    IPrivateResource& lock(long timeoutMs = indefiniteWait) override;
    IPrivateResource& unlock() override;

private:
    IMutexSem m_mutex;
};

// Locks a resource on construction and unlocks it on destruction.
class IResourceLock {
public:
    explicit IResourceLock(IResource& resource, long timeoutMs = IResource::indefiniteWait);
    ~IResourceLock();
    IResourceLock(const IResourceLock&) = delete;
    IResourceLock& operator=(const IResourceLock&) = delete;

private:
    IResource& m_resource;
};
