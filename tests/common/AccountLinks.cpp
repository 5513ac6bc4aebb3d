#include "AccountLinks.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

std::vector<LinkOwners> LinkOwnerCases()
{
    const uid_t user = geteuid();
    std::vector<LinkOwners> cases = {{"the user's link", user, user, true}};
    if (CanMakeForeignLinks()) {
        cases.push_back({"another account's link in the user's folder", foreignUser, user, false});
        cases.push_back({"another account's link in a folder of its own", foreignUser, foreignUser, false});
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
    const bool given = !error && chmod(folder.c_str(), 0775) == 0
                       && chown(folder.c_str(), owners.folder, static_cast<gid_t>(-1)) == 0
                       && lchown(link.c_str(), owners.link, static_cast<gid_t>(-1)) == 0;
    EXPECT_TRUE(given) << link << " for " << owners.why;
    return given;
}
