/*
 * Gives links and folders to foreignUser or foreignGroup through chown calls, which only root can
 * make.
 */
#include "ForeignLink.h"

#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

bool CanMakeForeignLinks()
{
    return geteuid() == 0;
}

bool MakeForeignLink(const std::filesystem::path& target, const std::filesystem::path& link)
{
    std::error_code error;
    std::filesystem::create_symlink(target, link, error);
    // lchown changes the link itself, not its target, and a gid of -1 leaves the group as it is.
    return !error && lchown(link.c_str(), foreignUser, static_cast<gid_t>(-1)) == 0;
}

bool ShareWithForeignGroup(const std::filesystem::path& folder)
{
    // A uid of -1 keeps the owner; the set-group-id bit in 02775 makes entries created in the
    // folder take its group.
    return chown(folder.c_str(), static_cast<uid_t>(-1), foreignGroup) == 0 && chmod(folder.c_str(), 02775) == 0;
}
