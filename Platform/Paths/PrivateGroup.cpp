#include "PrivateGroup.h"

#include <array>
#include <cerrno>
#include <ctime>
#include <grp.h>
#include <map>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// The files whose change can change an answer: the accounts, the groups,
// and where the system looks for them.
constexpr const char* databaseFiles[] = {"/etc/passwd", "/etc/group", "/etc/nsswitch.conf"};
// A file changed this shortly before may change again with the same times,
// which a file system takes from a clock of coarse ticks.
constexpr std::time_t settleSeconds = 2;

// What a file's status tells of its content: the error of stat, device,
// inode, size, and the times of its last change, to the nanosecond.
using FileState = std::array<long long, 8>;
using DatabaseState = std::array<FileState, std::size(databaseFiles)>;

DatabaseState DatabaseStateNow()
{
    DatabaseState state{};
    for (std::size_t index = 0; index < state.size(); ++index) {
        struct stat info;
        if (stat(databaseFiles[index], &info) != 0) {
            state[index] = {errno};
            continue;
        }
        state[index] = {0,
                        static_cast<long long>(info.st_dev),
                        static_cast<long long>(info.st_ino),
                        static_cast<long long>(info.st_size),
                        info.st_mtim.tv_sec,
                        info.st_mtim.tv_nsec,
                        info.st_ctim.tv_sec,
                        info.st_ctim.tv_nsec};
    }
    return state;
}

// Whether no file of the database changed in the settleSeconds before now.
bool Settled(const DatabaseState& state, std::time_t now)
{
    constexpr std::size_t changedSeconds = 6;
    for (const FileState& file : state) {
        if (file[0] == 0 && file[changedSeconds] + settleSeconds > now)
            return false;
    }
    return true;
}

// Calls lookup(buffer, size), one of the C library's reentrant lookups of
// the account and group databases, with a buffer large enough for the
// entry; its result.
template <typename Lookup>
int LookUp(std::vector<char>& buffer, const Lookup& lookup)
{
    constexpr std::size_t largest = 1 << 20;
    if (buffer.size() < 4096)
        buffer.resize(4096);
    int error;
    while ((error = lookup(buffer.data(), buffer.size())) == ERANGE && buffer.size() < largest)
        buffer.resize(buffer.size() * 2);
    return error;
}

// Whether the account named is the user's.
bool IsUsersAccount(const char* name, uid_t user)
{
    std::vector<char> buffer;
    struct passwd account;
    struct passwd* found = nullptr;
    return LookUp(buffer, [&](char* bytes, std::size_t size) {
               return getpwnam_r(name, &account, bytes, size, &found);
           }) == 0
           && found && found->pw_uid == user;
}

// Goes through every group entry with visit(entry), which returns false to
// stop; false when the database could not be read to its end or visit
// stopped.
template <typename Visit>
bool EveryGroup(const Visit& visit)
{
    std::vector<char> buffer;
    setgrent();
    struct Ended {
        ~Ended() { endgrent(); }
    } ended;
    for (;;) {
        struct group entry;
        struct group* found = nullptr;
        const int error = LookUp(buffer, [&](char* bytes, std::size_t size) {
            return getgrent_r(&entry, bytes, size, &found);
        });
        if (error == ENOENT || (error == 0 && !found))
            return true;
        if (error != 0 || !visit(*found))
            return false;
    }
}

// The same for every account.
template <typename Visit>
bool EveryAccount(const Visit& visit)
{
    std::vector<char> buffer;
    setpwent();
    struct Ended {
        ~Ended() { endpwent(); }
    } ended;
    for (;;) {
        struct passwd entry;
        struct passwd* found = nullptr;
        const int error = LookUp(buffer, [&](char* bytes, std::size_t size) {
            return getpwent_r(&entry, bytes, size, &found);
        });
        if (error == ENOENT || (error == 0 && !found))
            return true;
        if (error != 0 || !visit(*found))
            return false;
    }
}

// The answer from the database itself.
bool AskDatabase(gid_t group, uid_t user)
{
    bool belongs = false;
    const bool onlyUserListed = EveryGroup([&](const struct group& entry) {
        if (entry.gr_gid != group)
            return true;
        for (char** member = entry.gr_mem; *member; ++member) {
            if (!IsUsersAccount(*member, user))
                return false;
            belongs = true;
        }
        return true;
    });
    return onlyUserListed && EveryAccount([&](const struct passwd& account) {
               if (account.pw_gid != group)
                   return true;
               belongs = true;
               return account.pw_uid == user;
           })
           && belongs;
}

}  // namespace

bool IsPrivateGroup(gid_t group, uid_t user)
{
    // The enumerations share one position in the process; the answers kept
    // belong to one state of the database.
    static std::mutex mutex;
    static DatabaseState keptFor{};
    static std::map<std::pair<gid_t, uid_t>, bool> kept;
    const std::lock_guard<std::mutex> lock(mutex);

    const std::time_t started = std::time(nullptr);
    const DatabaseState state = DatabaseStateNow();
    if (state != keptFor) {
        kept.clear();
        keptFor = state;
    }
    if (const auto found = kept.find({group, user}); found != kept.end())
        return found->second;
    const bool answer = AskDatabase(group, user);
    if (Settled(state, started) && DatabaseStateNow() == state)
        kept[{group, user}] = answer;
    return answer;
}
