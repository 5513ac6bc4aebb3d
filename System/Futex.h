#pragma once
// Sleeping on 32-bit words through the kernel's futex calls: the event
// semaphores and their muxwait lists wait this way. The words may lie in
// memory that other processes share, so the calls are not process-private.

#include "WaitDeadline.h"

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

static_assert(std::atomic<uint32_t>::is_always_lock_free, "futex words must be plain words");

// Sleeps while word holds expected, until a wake or the deadline; it may also
// return early, so callers look at the word again. False once the deadline
// has passed.
bool FutexWait(std::atomic<uint32_t>& word, uint32_t expected, const WaitDeadline& deadline);

// Sleeps while every word holds its expected value, as FutexWait does for one.
bool FutexWaitAny(const std::vector<std::pair<std::atomic<uint32_t>*, uint32_t>>& words,
                  const WaitDeadline& deadline);

void FutexWakeAll(std::atomic<uint32_t>& word);
