/*
 * Builds the list of link-ownership cases and plants each of them on disk. LinkOwnerCases always
 * gives two cases, adds three only where CanMakeForeignLinks, three only where AclsWork, and one
 * that needs both; LinkOwnerCasesLeftOut names the groups that are missing. PlantLink is called
 * case after case on a folder that may still carry the previous case's owner, group, mode and ACL,
 * so it resets each of them before setting what the case asks for.
 */
#include "AccountLinks.h"

#include "AclEntries.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

std::vector<LinkOwners> LinkOwnerCases()
{
    // The effective user id stands for the user in every case.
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
    if (AclsWork()) {
        cases.push_back({"the user's link in a folder of the user's that an ACL entry lets another account write",
                         user, user, FolderSharing::aclAccount, false});
        cases.push_back({"the user's link in a folder of the user's that an ACL entry lets another account's "
                         "group write",
                         user, user, FolderSharing::aclGroup, false});
        cases.push_back({"the user's link in a folder of the user's whose ACL's mask takes write from another "
                         "account's entry",
                         user, user, FolderSharing::aclMasked, true});
    }
    // This case needs both a folder group that holds another account and an ACL entry, so it is
    // made only where both work.
    if (AclsWork() && CanMakeForeignLinks()) {
        cases.push_back({"the user's link in a folder of a group that holds another account, whose own entry "
                         "in the ACL does not write where the user's does",
                         user, user, FolderSharing::aclOwnGroupReadOnly, true});
    }
    return cases;
}

std::string LinkOwnerCasesLeftOut()
{
    std::string why;
    if (!CanMakeForeignLinks())
        why = withoutForeignLinks;
    // The two reasons are joined with "; " when both apply; the string stays empty when every case
    // is present.
    if (!AclsWork())
        why += (why.empty() ? "" : "; ") + std::string(withoutAcls);
    return why;
}

bool PlantLink(const LinkOwners& owners, const std::filesystem::path& target, const std::filesystem::path& link)
{
    const std::filesystem::path folder = link.parent_path();
    std::error_code error;
    // remove_all with an error code does not fail on a missing link, and whatever stood at the
    // link path goes.
    std::filesystem::remove_all(link, error);
    std::filesystem::create_symlink(target, link, error);
    // A failed create_symlink becomes a test failure and also keeps given false below.
    EXPECT_FALSE(error) << link << ": " << error.message();
    // The group of the user's files, where the folder is not the group's: an
    // earlier case may have left it to another.
    const bool sharedGroup = owners.sharing == FolderSharing::group || owners.sharing == FolderSharing::aclOwnGroupReadOnly;
    const gid_t group = sharedGroup ? foreignGroup : getegid();
    // Example: group gives 02775, setgid with group write; world 0777; every other case, the ACL
    // ones included, 0755, where another account may write only through the ACL entries added
    // below.
    const mode_t mode = owners.sharing == FolderSharing::group   ? 02775
                        : owners.sharing == FolderSharing::world ? 0777
                                                                 : 0755;
    // An earlier case may have left entries on the folder; the mode is set
    // without them, as the entries' mask would take it.
    bool given = !error && (!AclsWork() || SetFacl({"-b"}, folder)) && chown(folder.c_str(), owners.folder, group) == 0
                 && chmod(folder.c_str(), mode) == 0 && lchown(link.c_str(), owners.link, static_cast<gid_t>(-1)) == 0;
    switch (owners.sharing) {
    case FolderSharing::aclAccount:
        given = given && SetFacl({"-m", "u:" + std::to_string(foreignUser) + ":rwx"}, folder);
        break;
    case FolderSharing::aclGroup:
        given = given && SetFacl({"-m", "g:" + std::to_string(foreignGroup) + ":rwx"}, folder);
        break;
    case FolderSharing::aclMasked:
        // m::rx sets the mask to rx, which cuts the named entry's rwx down to rx, so another
        // account cannot write and the case expects the link followed.
        given = given && SetFacl({"-m", "u:" + std::to_string(foreignUser) + ":rwx,m::rx"}, folder);
        break;
    case FolderSharing::aclOwnGroupReadOnly:
        // The user's own named entry gets rwx while the owning group, which holds another account,
        // gets rx only, so the link is followed.
        given = given && SetFacl({"-m", "u:" + std::to_string(geteuid()) + ":rwx,g::rx"}, folder);
        break;
    default:
        break;
    }
    EXPECT_TRUE(given) << link << " for " << owners.why;
    return given;
}
