#pragma once
// C_MuxWaitSemaphore: a wait on several event semaphores at once, ended by
// any one of them (waitAny) or by all of them posted together (waitAll).
// Named muxwait semaphores ("\SEM32\..." as for the others) are found by name
// within this process; their members are this process's event semaphores.

#include "C_List.h"
#include "C_Semaphore.h"
#include "C_SemaphoreRec.h"

#include <memory>

class C_EventSemaphore;
class MuxWaitList;

class C_MuxWaitSemaphore : public C_SemaphoreBase {
public:
    static const unsigned long waitAny;
    static const unsigned long waitAll;
    // The most members one muxwait semaphore takes.
    static constexpr long maxMembers = 64;

    // Creates a muxwait semaphore of the members in list order (named when
    // name is neither null nor empty); with an empty list, opens the existing
    // one of that name. C_InvalidParameter when nothing was created or opened:
    // a bad mode, a member that is no valid semaphore or is listed twice, too
    // many members, a name that exists already or does not, or an empty list
    // without a name.
    C_MuxWaitSemaphore(const char* name, C_List<C_SemaphoreRec>& members, unsigned long flags, int shared);
    // Opens the muxwait semaphore of that name, else creates it without
    // members. C_InvalidParameter when that fails.
    C_MuxWaitSemaphore(const char* name, unsigned long flags, int shared);
    ~C_MuxWaitSemaphore() override;

    // Waits as the mode says; 1 when the wait ended that way. user (unless
    // null) receives the member's value: the member that ended a waitAny, the
    // last member of a waitAll; 0 when the wait failed. A wait without
    // members fails at once.
    int Wait(unsigned long* user, long timeout);
    // 0 for a semaphore that is no valid one or a member already, or when the
    // list is full.
    int AddSemaphore(const C_EventSemaphore& sem, unsigned long user);
    // 0 when sem is no member.
    int RemoveSemaphore(const C_EventSemaphore& sem);

private:
    std::shared_ptr<MuxWaitList> m_handle;
};
