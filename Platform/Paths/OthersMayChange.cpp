#include "OthersMayChange.h"

#include "PrivateGroup.h"

#include <acl/libacl.h>
#include <cerrno>
#include <cstdio>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr char accessAclName[] = "system.posix_acl_access";

// A descriptor opened with O_PATH, as the rule holds folders, serves no
// fgetxattr (EBADF), and so not the library's read of a descriptor's ACL
// either: its entry in /proc leads to the very file it holds, whatever names
// it now.
struct ProcPath {
    explicit ProcPath(int fd) { std::snprintf(text, sizeof text, "/proc/self/fd/%d", fd); }
    char text[32];
};

// Whether what fd holds has an access ACL of its own: 1, 0, or -1 with errno
// when that cannot be told. Without one, its mode tells all.
int HasAccessAcl(int fd)
{
    ssize_t size = fgetxattr(fd, accessAclName, nullptr, 0);
    if (size < 0 && errno == EBADF)
        size = getxattr(ProcPath(fd).text, accessAclName, nullptr, 0);
    if (size >= 0)
        return 1;
    return errno == ENODATA || errno == ENOTSUP ? 0 : -1;
}

class AccessAcl {
public:
    // The access ACL of what fd holds; a null one, with errno, when it cannot
    // be read.
    explicit AccessAcl(int fd) : m_acl(acl_get_fd(fd))
    {
        if (!m_acl && errno == EBADF)
            m_acl = acl_get_file(ProcPath(fd).text, ACL_TYPE_ACCESS);
    }
    ~AccessAcl()
    {
        if (m_acl)
            acl_free(m_acl);
    }
    AccessAcl(const AccessAcl&) = delete;
    AccessAcl& operator=(const AccessAcl&) = delete;

    acl_t get() const { return m_acl; }

private:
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
    int found;
    for (int which = ACL_FIRST_ENTRY; (found = acl_get_entry(acl, which, &entry)) == 1; which = ACL_NEXT_ENTRY) {
        acl_permset_t permissions;
        if (acl_get_permset(entry, &permissions) != 0)
            return true;
        const int writes = acl_get_perm(permissions, ACL_WRITE);
        if (writes != 0 && (writes < 0 || EntryLetsOthersWrite(entry, owner)))
            return true;
    }
    // An entry that could not be read may have let others write.
    return found != 0;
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
    const int hasAcl = HasAccessAcl(fd);
    if (hasAcl <= 0)
        return hasAcl < 0 || GroupHoldsOthers(status.st_gid);
    const AccessAcl acl(fd);
    return !acl.get() || AclLetsOthersWrite(acl.get(), status.st_gid);
}
