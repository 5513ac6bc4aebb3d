/*
 * Replaces every form of global operator new and delete with malloc and free so that one
 * allocation can be made to fail on demand. FailNextWorkerAllocation writes the minimum size and
 * the arming thread, then sets armed with release; FailsNow reads armed with acquire and clears it
 * with a compare-exchange, so among racing threads only one fails and sets failed. The arming
 * thread's own allocations never fail.
 */
#include "FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace {

std::atomic<bool> armed{false};
std::atomic<bool> failed{false};
std::atomic<std::size_t> minimum{1};
// Written before armed is set, read only after armed was seen set.
std::thread::id armingThread;

bool FailsNow(std::size_t size)
{
    // Allocations below minimum, and any from the arming thread, pass straight through and leave
    // the arming in place.
    if (!armed.load(std::memory_order_acquire) || size < minimum.load() ||
        std::this_thread::get_id() == armingThread)
        return false;
    bool expected = true;
    // Only the thread whose exchange turns armed from true to false fails; another that got past
    // the first check meanwhile allocates normally.
    if (!armed.compare_exchange_strong(expected, false))
        return false;
    failed = true;
    return true;
}

void* Allocate(std::size_t size)
{
    if (FailsNow(size))
        throw std::bad_alloc();
    // malloc(0) may return null, which would read as failure, so a zero size asks for one byte.
    if (void* memory = std::malloc(size > 0 ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size) noexcept
{
    if (FailsNow(size))
        return nullptr;
    return std::malloc(size > 0 ? size : 1);
}

}  // namespace

void FailNextWorkerAllocation(std::size_t minimumSize)
{
    // failed is cleared before armed is set, so a failure from an earlier arming is not reported
    // for this one.
    failed = false;
    minimum = minimumSize;
    armingThread = std::this_thread::get_id();
    armed.store(true, std::memory_order_release);
}

bool WorkerAllocationFailed()
{
    return failed.load();
}

void CancelWorkerAllocationFailure()
{
    // failed is left as it is, so a failure that already happened still reads true.
    armed = false;
}

void* operator new(std::size_t size)
{
    return Allocate(size);
}

void* operator new[](std::size_t size)
{
    return Allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(size);
}

// Each delete form frees with free, matching the malloc behind each new form.
void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
