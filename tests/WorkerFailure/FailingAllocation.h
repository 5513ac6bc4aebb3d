#pragma once
// One allocation that fails on purpose: the only failure a worker thread's
// run meets in practice is running out of memory. The test program that
// holds this file replaces the global operator new and delete (over malloc
// and free) to make that happen on demand; the sanitizer's own allocator
// would end the program instead of throwing.

#include <cstddef>

// The next allocation of at least minimumSize bytes made by any thread but
// the calling one throws std::bad_alloc (a nothrow one gives null); later
// allocations succeed again.
void FailNextWorkerAllocation(std::size_t minimumSize = 1);
// True once the allocation asked for has failed.
bool WorkerAllocationFailed();
// Forgets an allocation failure that has not happened yet.
void CancelWorkerAllocationFailure();
