#pragma once
// The cases of the rule for links in a folder shared with other accounts (an
// outbound, the program directory): a write follows a link only when it
// belongs to the user or to root, whoever owns the folder it stands in: any
// account of a mailer's group can make a point or zone folder of its own.
// Giving a link or a folder to another account takes root (ForeignLink.h),
// so those cases are made only when the tests run as root.

#include "ForeignLink.h"

#include <filesystem>
#include <sys/types.h>
#include <vector>

// Who owns a planted link and the folder it stands in, and whether a write
// follows the link.
struct LinkOwners {
    const char* why;
    uid_t link;
    uid_t folder;
    bool followed;
};

// The cases that can be made here: the user's link in the user's folder
// always (which is root's when the tests run as root); where foreign links
// can be made, also a foreign link there and one in a folder of the foreign
// account.
std::vector<LinkOwners> LinkOwnerCases();
// Why LinkOwnerCases holds the user's case alone.
constexpr const char* withoutForeignLinks =
    "the links of another account were not tested: only root can give a link to another account";

// Makes the folder that holds link writable by its group and gives it to
// owners.folder, then puts a symbolic link to target at link (whatever stood
// there goes) and gives it to owners.link. False, with a test failure, when
// that did not work out.
bool PlantLink(const LinkOwners& owners, const std::filesystem::path& target, const std::filesystem::path& link);
