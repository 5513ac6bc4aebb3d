#include "OthersMayChange.h"

#include "PrivateGroup.h"

#include <acl/libacl.h>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class AccessAcl {
public:
    // The access ACL of what fd holds; a null one, with errno, when it cannot
    // be read. Without an ACL of its own a file has the one its mode makes.
    explicit AccessAcl(int fd) : m_acl(Read(fd)) {}
    ~AccessAcl()
    {
        if (m_acl)
            acl_free(m_acl);
    }
    AccessAcl(const AccessAcl&) = delete;
    AccessAcl& operator=(const AccessAcl&) = delete;

    acl_t get() const { return m_acl; }

private:
    static acl_t Read(int fd)
    {
        const int flags = fcntl(fd, F_GETFL);
        if (flags >= 0 && !(flags & O_PATH))
            return acl_get_fd(fd);
        // The library reads a descriptor's ACL through fgetxattr, which a
        // descriptor opened with O_PATH does not serve (EBADF); its entry in
        // /proc leads to the very file it holds, whatever names it now.
        char path[32];
        std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
        return acl_get_file(path, ACL_TYPE_ACCESS);
    }

    acl_t m_acl;
};

bool GroupHoldsOthers(gid_t group)
{
    return !IsPrivateGroup(group, geteuid());
}

// Whether an entry of acl, one with write in its permissions, lets an
// account beside the user and root write; a group's entry belongs to owner.
bool EntryLetsOthersWrite(acl_entry_t entry, gid_t owner)
{
    acl_tag_t tag;
    if (acl_get_tag_type(entry, &tag) != 0)
        return true;
    if (tag == ACL_USER_OBJ || tag == ACL_MASK)
        return false;
    if (tag == ACL_GROUP_OBJ)
        return GroupHoldsOthers(owner);
    if (tag != ACL_USER && tag != ACL_GROUP)
        return true;
    void* qualifier = acl_get_qualifier(entry);
    if (!qualifier)
        return true;
    const bool others = tag == ACL_USER ? !IsUserOrRoot(*static_cast<uid_t*>(qualifier))
                                        : GroupHoldsOthers(*static_cast<gid_t*>(qualifier));
    acl_free(qualifier);
    return others;
}

bool AclLetsOthersWrite(acl_t acl, gid_t owner)
{
    acl_entry_t entry;
    for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
        acl_permset_t permissions;
        if (acl_get_permset(entry, &permissions) != 0)
            return true;
        if (acl_get_perm(permissions, ACL_WRITE) == 1 && EntryLetsOthersWrite(entry, owner))
            return true;
    }
    return false;
}

}  // namespace

bool IsUserOrRoot(uid_t account)
{
    return account == geteuid() || account == 0;
}

bool OthersMayChange(int fd)
{
    struct stat status;
    if (fstat(fd, &status) != 0 || !IsUserOrRoot(status.st_uid) || (status.st_mode & S_IWOTH))
        return true;
    // The group bits are the mask of an ACL's entries for named accounts and
    // groups and for the owning group: without write there, none of them
    // writes.
    if (!(status.st_mode & S_IWGRP))
        return false;
    const AccessAcl acl(fd);
    if (!acl.get())
        return errno == ENOTSUP ? GroupHoldsOthers(status.st_gid) : true;
    return AclLetsOthersWrite(acl.get(), status.st_gid);
}
