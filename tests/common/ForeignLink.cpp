#include "ForeignLink.h"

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
    return !error && lchown(link.c_str(), foreignUser, static_cast<gid_t>(-1)) == 0;
}
