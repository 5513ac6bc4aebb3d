/*
 * Wraps a process-local mutex so that failures become exceptions: a timed-out request raises
 * IAccessError with ETIMEDOUT, and a failed release raises IInvalidRequest.
 */
#include "IResource.h"

#include "IException.h"

#include <cerrno>

IPrivateResource& IPrivateResource::lock(long timeoutMs)
{
    if (!m_mutex.request(timeoutMs))
        ITHROW(IAccessError("The resource was not free within the time-out.", ETIMEDOUT,
                            IException::recoverable));
    return *this;
}

IPrivateResource& IPrivateResource::unlock()
{
    if (!m_mutex.release())
        ITHROW(IInvalidRequest("The resource is not locked by this thread.", 0,
                               IException::recoverable));
    return *this;
}

IResourceLock::IResourceLock(IResource& resource, long timeoutMs)
    : m_resource(resource)
{
    m_resource.lock(timeoutMs);
}

// Each IResourceLock gives back exactly the one lock that its constructor took.
IResourceLock::~IResourceLock()
{
    m_resource.unlock();
}
