/*
 * Keeps a muxwait semaphore as a MuxWaitList of event-semaphore memories and user values, shared
 * through a shared_ptr. Named lists also go into a per-process registry of weak pointers, so every
 * object that opens a name shares one list, and the entry lapses when the last owner goes. The
 * constructors check the mode, member count and duplicates under the registry lock, and throw on
 * failure. Wait copies the members and reads each one's word, then sleeps on all the words until
 * the mode is met or the deadline passes.
 */
#include "C_MuxWaitSemaphore.h"

#include "C_EventSemaphore.h"
#include "C_Exception.h"
#include "Futex.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

const unsigned long C_MuxWaitSemaphore::waitAny = 2;
const unsigned long C_MuxWaitSemaphore::waitAll = 4;

// Holding the event's shared memory keeps a member's word alive while it is listed, even after its
// C_EventSemaphore object is gone.
struct MuxWaitMember {
    std::shared_ptr<SemaphoreMemory> event;
    unsigned long user;
};

// The members and mode of one muxwait semaphore, shared by the objects that
// opened it by name.
class MuxWaitList {
public:
    explicit MuxWaitList(unsigned long flags)
        : flags(flags)
    {
    }

    const unsigned long flags;
    std::mutex guard;
    std::vector<MuxWaitMember> members;
};

namespace {

// The named muxwait semaphores of this process, by object name.
std::mutex registryGuard;
std::map<std::string, std::weak_ptr<MuxWaitList>>& Registry()
{
    static std::map<std::string, std::weak_ptr<MuxWaitList>> registry;
    return registry;
}

std::shared_ptr<MuxWaitList> FindNamed(const std::string& objectName)
{
    const auto found = Registry().find(objectName);
    // An entry whose list has already been destroyed yields null, the same as a missing name.
    return found == Registry().end() ? nullptr : found->second.lock();
}

bool ValidMode(unsigned long flags)
{
    return flags == C_MuxWaitSemaphore::waitAny || flags == C_MuxWaitSemaphore::waitAll;
}

bool IsMember(const std::vector<MuxWaitMember>& members, const SemaphoreMemory* event)
{
    return std::any_of(members.begin(), members.end(),
                       [event](const MuxWaitMember& member) { return member.event.get() == event; });
}

[[noreturn]] void Refuse()
{
    throw C_InvalidParameter("");
}

}  // namespace

C_MuxWaitSemaphore::C_MuxWaitSemaphore(const char* name, C_List<C_SemaphoreRec>& members, unsigned long flags,
                                       int /*shared*/)
{
    const bool named = name && *name;
    const std::string objectName = named ? SemaphoreObjectName(name) : std::string();
    if (named && objectName.empty())
        Refuse();
    // One lock covers both the lookup and the registration, so two objects creating the same name
    // cannot both succeed.
    std::lock_guard lock(registryGuard);
    if (members.Count() == 0) {
        if (named)
            m_handle = FindNamed(objectName);
        if (!m_handle)
            Refuse();
        return;
    }
    if (!ValidMode(flags) || members.Count() > maxMembers || (named && FindNamed(objectName)))
        Refuse();
    auto list = std::make_shared<MuxWaitList>(flags);
    C_ListIterator<C_SemaphoreRec> member(members);
    for (member.SetToFirst(); member.IsValid(); member.SetToNext()) {
        const std::shared_ptr<SemaphoreMemory>& event = member.Item()->Semaphore().m_handle;
        // A member whose semaphore failed to open, or that repeats an earlier member, throws. The
        // partly built list is then dropped, and nothing is registered.
        if (!event || IsMember(list->members, event.get()))
            Refuse();
        list->members.push_back({event, member.Item()->User()});
    }
    if (named)
        Registry()[objectName] = list;
    m_handle = std::move(list);
}

C_MuxWaitSemaphore::C_MuxWaitSemaphore(const char* name, unsigned long flags, int /*shared*/)
{
    const bool named = name && *name;
    const std::string objectName = named ? SemaphoreObjectName(name) : std::string();
    if (named && objectName.empty())
        Refuse();
    std::lock_guard lock(registryGuard);
    if (named)
        m_handle = FindNamed(objectName);
    if (m_handle)
        return;
    if (!ValidMode(flags))
        Refuse();
    m_handle = std::make_shared<MuxWaitList>(flags);
    if (named)
        Registry()[objectName] = m_handle;
}

C_MuxWaitSemaphore::~C_MuxWaitSemaphore()
{
    std::lock_guard lock(registryGuard);
    // The handle is released under the registry lock before the sweep, so when this object was the
    // last owner, its list's entry is erased too.
    m_handle.reset();
    std::erase_if(Registry(), [](const auto& entry) { return entry.second.expired(); });
}

int C_MuxWaitSemaphore::AddSemaphore(const C_EventSemaphore& sem, unsigned long user)
{
    std::lock_guard lock(m_handle->guard);
    if (!sem.m_handle || IsMember(m_handle->members, sem.m_handle.get())
        || static_cast<long>(m_handle->members.size()) >= maxMembers)
        return 0;
    m_handle->members.push_back({sem.m_handle, user});
    return 1;
}

int C_MuxWaitSemaphore::RemoveSemaphore(const C_EventSemaphore& sem)
{
    std::lock_guard lock(m_handle->guard);
    return std::erase_if(m_handle->members,
                         [&sem](const MuxWaitMember& member) { return member.event == sem.m_handle; })
               ? 1
               : 0;
}

int C_MuxWaitSemaphore::Wait(unsigned long* user, long timeout)
{
    if (user)
        *user = 0;
    const WaitDeadline deadline(timeout);
    const bool all = m_handle->flags == waitAll;
    // Each member's word when the wait began: for waitAny a member counts as
    // posted when it is, or when it was posted since (and reset again); waitAll
    // needs them posted at once.
    std::map<const SemaphoreMemory*, uint32_t> start;
    for (;;) {
        std::vector<MuxWaitMember> members;
        {
            std::lock_guard lock(m_handle->guard);
            // Works on a copy of the members. Members added or removed during the wait then count
            // from the next round, and the copied shared_ptrs keep every word valid while the call
            // sleeps.
            members = m_handle->members;
        }
        if (members.empty())
            return 0;
        std::vector<std::pair<std::atomic<uint32_t>*, uint32_t>> words;
        const MuxWaitMember* ended = nullptr;
        bool allPosted = true;
        for (const MuxWaitMember& member : members) {
            std::atomic<uint32_t>* word = C_EventSemaphore::Word(*member.event);
            const uint32_t value = word->load();
            // try_emplace keeps the first value seen for each member, so later rounds compare
            // against the word from the start of the wait. A member added during the wait starts
            // from the word seen when it is first read.
            const uint32_t first = start.try_emplace(member.event.get(), value).first->second;
            const uint32_t posts = ~C_EventSemaphore::postedBit;
            // Example for waitAny: a member read as 6 at the start and 8 now (posted and reset
            // since) counts as posted. Under waitAll, only the posted bit counts.
            const bool posted = (value & C_EventSemaphore::postedBit) || (!all && (value & posts) != (first & posts));
            if (posted && !all && !ended)
                ended = &member;
            allPosted = allPosted && posted;
            words.emplace_back(word, value);
        }
        if (all && allPosted)
            ended = &members.back();
        if (ended) {
            if (user)
                *user = ended->user;
            return 1;
        }
        // A false result from the wait ends the call with 0; otherwise every member is read again.
        if (!FutexWaitAny(words, deadline))
            return 0;
    }
}
