#pragma once
// INamedEventSem: a manual-reset event that other processes post by name (the
// mailer's wake-up). Linux has no named event semaphores; the contract is:
//
// - The event is a FIFO at SystemObjectPath(name) (SystemObjectName.h). The
//   process that creates it keeps it open for reading (and, so that its
//   waits never see a hang-up, for writing) as long as the event exists.
// - Posting opens the FIFO for writing without blocking and writes one byte.
//   The open fails when no process holds the event, which is how a poster
//   learns that no one has created it; a full FIFO is already posted.
// - The event is posted while the FIFO holds bytes; a reset reads them all.
//
// A FIFO left behind by a creator that died is unused: posting fails as for a
// missing event, and a new creator replaces it.

#include "IString.h"

#include <sys/types.h>

class INamedEventSem {
public:
    static constexpr long indefiniteWait = -1;
    static constexpr long immediate = 0;

    // Creates the event, reset. IAccessError when a live event of that name
    // exists or the FIFO cannot be made.
    explicit INamedEventSem(const IString& name);
    // Removes the name, so that later posts fail.
    ~INamedEventSem();
    INamedEventSem(const INamedEventSem&) = delete;
    INamedEventSem& operator=(const INamedEventSem&) = delete;

    void reset();
    // Waits until the event is posted, up to timeoutMs milliseconds
    // (indefiniteWait: no limit, immediate: only looks). True when posted.
    bool wait(long timeoutMs = indefiniteWait);

    // Opens the existing event of that name, posts it and closes it again.
    // False when no process has created it or the post fails.
    static bool post(const IString& name);

private:
    IString m_path;
    int m_readFd = -1;
    int m_writeFd = -1;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};
