#include "AccountLinks.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

std::vector<LinkOwners> LinkOwnerCases()
{
    const uid_t user = geteuid();
    std::vector<LinkOwners> cases = {
        {"the user's link in a folder of the user's", user, user, FolderSharing::owner, true},
        {"the user's link in a folder that everybody may write", user, user, FolderSharing::world, false},
    };
    if (CanMakeForeignLinks()) {
        cases.push_back({"another account's link in a folder of the user's", foreignUser, user, FolderSharing::owner,
                         true});
        cases.push_back({"the user's link in a folder that another account's group may write", user, user,
                         FolderSharing::group, false});
        cases.push_back({"another account's link in a folder of its own", foreignUser, foreignUser,
                         FolderSharing::owner, false});
    }
    return cases;
}

bool PlantLink(const LinkOwners& owners, const std::filesystem::path& target, const std::filesystem::path& link)
{
    const std::filesystem::path folder = link.parent_path();
    std::error_code error;
    std::filesystem::remove_all(link, error);
    std::filesystem::create_symlink(target, link, error);
    EXPECT_FALSE(error) << link << ": " << error.message();
    const gid_t group = owners.sharing == FolderSharing::group ? foreignGroup : static_cast<gid_t>(-1);
    const mode_t mode = owners.sharing == FolderSharing::group   ? 02775
                        : owners.sharing == FolderSharing::world ? 0777
                                                                 : 0755;
    const bool given = !error && chown(folder.c_str(), owners.folder, group) == 0 && chmod(folder.c_str(), mode) == 0
                       && lchown(link.c_str(), owners.link, static_cast<gid_t>(-1)) == 0;
    EXPECT_TRUE(given) << link << " for " << owners.why;
    return given;
}
