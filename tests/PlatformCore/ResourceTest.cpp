/*
 * Tests IPrivateResource, a lock inside one process that its holding thread may take again and
 * must release once per lock. Also tests IResourceLock, which holds that lock for a scope. A
 * helper thread tries lock(0), which throws IAccessError instead of waiting when another thread
 * holds the lock.
 */
#include "IException.h"
#include "IResource.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// True when another thread can lock the resource without waiting.
bool FreeForOtherThread(IResource& resource)
{
    bool gotIt = false;
    // The thread is joined before gotIt is read, so its write is finished.
    std::thread([&] {
        try {
            resource.lock(0);
            resource.unlock();
            gotIt = true;
        } catch (const IAccessError&) {
        }
    }).join();
    return gotIt;
}

}  // namespace

TEST(PrivateResource, HolderLocksRecursivelyAndOthersTimeOut)
{
    IPrivateResource resource;
    resource.lock();
    resource.lock(0);
    resource.unlock();
    // Two locks need two unlocks; after one, the lock is still this thread's.
    EXPECT_FALSE(FreeForOtherThread(resource)) << "one lock is still held";
    resource.unlock();
    EXPECT_TRUE(FreeForOtherThread(resource));
}

TEST(PrivateResource, UnlockWithoutHoldingIsRefused)
{
    IPrivateResource resource;
    EXPECT_THROW(resource.unlock(), IInvalidRequest);
    resource.lock();
    std::thread([&] { EXPECT_THROW(resource.unlock(), IInvalidRequest); }).join();
    resource.unlock();
}

TEST(PrivateResource, ResourceLockHoldsForItsScope)
{
    IPrivateResource resource;
    {
        IResourceLock lock(resource);
        EXPECT_FALSE(FreeForOtherThread(resource));
    }
    EXPECT_TRUE(FreeForOtherThread(resource));
}
