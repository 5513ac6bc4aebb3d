/*
 * Wraps the futex system calls: a wait on one word with an absolute deadline, a wait on several
 * words at once through futex_waitv, and a wake of every sleeper on a word. No call passes the
 * private flag, so waiters in other processes that share the memory are woken too. The results of
 * the calls are ignored, and the deadline alone decides the returned value.
 */
#include "Futex.h"

#include <cerrno>
#include <climits>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef SYS_futex_waitv
// Lets the code build with C library headers that lack this syscall number; the call itself still
// needs kernel support.
#define SYS_futex_waitv 449
#endif

namespace {

// The kernel's limit on the words of one futex_waitv call.
constexpr size_t maxWaitWords = 128;
// Without futex_waitv (kernels before 5.16) a wait on several words looks at
// them again this often.
constexpr long fallbackPollMs = 5;

struct FutexWaitEntry {  // struct futex_waitv
    uint64_t value;
    uint64_t address;
    uint32_t flags;
    uint32_t reserved;
};
constexpr uint32_t futexSizeU32 = 0x02;  // FUTEX2_SIZE_U32

uint32_t* Address(std::atomic<uint32_t>& word)
{
    return reinterpret_cast<uint32_t*>(&word);
}

}  // namespace

bool FutexWait(std::atomic<uint32_t>& word, uint32_t expected, const WaitDeadline& deadline)
{
    if (deadline.Passed())
        return false;
    const timespec* at = deadline.Unlimited() ? nullptr : &deadline.At();
    // With FUTEX_WAIT_BITSET the kernel reads the time-out as an absolute moment on the monotonic
    // clock; a nullptr time-out sleeps without limit.
    syscall(SYS_futex, Address(word), FUTEX_WAIT_BITSET, expected, at, nullptr, FUTEX_BITSET_MATCH_ANY);
    return !deadline.Passed();
}

bool FutexWaitAny(const std::vector<std::pair<std::atomic<uint32_t>*, uint32_t>>& words,
                  const WaitDeadline& deadline)
{
    if (deadline.Passed())
        return false;
    // Returns false without sleeping when there is no word to wait on, or more words than one call
    // takes.
    if (words.empty() || words.size() > maxWaitWords)
        return false;
    std::vector<FutexWaitEntry> entries;
    entries.reserve(words.size());
    for (const auto& [word, expected] : words)
        entries.push_back({expected, reinterpret_cast<uintptr_t>(Address(*word)), futexSizeU32, 0});
    const timespec* at = deadline.Unlimited() ? nullptr : &deadline.At();
    // On a kernel without futex_waitv, this sleeps at most 5 ms on the first word only, so the
    // caller's loop looks at all the words again.
    if (syscall(SYS_futex_waitv, entries.data(), entries.size(), 0, at, CLOCK_MONOTONIC) < 0 && errno == ENOSYS)
        FutexWait(*words.front().first, words.front().second, WaitDeadline(fallbackPollMs));
    return !deadline.Passed();
}

void FutexWakeAll(std::atomic<uint32_t>& word)
{
    syscall(SYS_futex, Address(word), FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}
