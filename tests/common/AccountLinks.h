#pragma once
// The cases of the rule for links in a folder shared with other accounts (an
// outbound, the program directory): a write follows a link only where no
// other account could have put it, in a folder that nobody but the user (and
// root) may change; in a folder that others may write even the user's own
// link may have been moved there by one of them. Giving a link or a folder to
// another account takes root (ForeignLink.h), so those cases are made only
// when the tests run as root.

#include "ForeignLink.h"

#include <filesystem>
#include <sys/types.h>
#include <vector>

// Who may change the folder a planted link stands in.
enum class FolderSharing {
    owner,  // its owner alone (mode 755)
    group,  // also the accounts of a group that holds another account (mode 2775)
    world,  // everybody (mode 777)
    aclAccount,  // its owner, and another account by a named entry of its ACL
    aclGroup,    // its owner, and a group that holds another account by a named entry
    aclMasked,   // its owner; the ACL's mask takes write from another account's entry
    aclOwnGroupReadOnly,  // its owner, by a named entry; the group that holds another account may not
};

// Who owns a planted link and the folder it stands in, who else may change
// that folder, and whether a write follows the link.
struct LinkOwners {
    const char* why;
    uid_t link;
    uid_t folder;
    FolderSharing sharing;
    bool followed;
};

// The cases that can be made here: the user's link in a folder of the
// user's, and in one that everybody may write, always (the user is root when
// the tests run as root); where foreign links can be made, also a foreign
// link in a folder of the user's, the user's link in a folder the group of
// another account may write, and a foreign link in a folder of its own;
// where ACLs work, the user's link in a folder of the user's that entries of
// its ACL share with another account or its group, or would but for the
// mask.
std::vector<LinkOwners> LinkOwnerCases();
// Why the cases of foreign links are left out where they cannot be made.
constexpr const char* withoutForeignLinks =
    "the links of another account were not tested: only root can give a link to another account";
// Why LinkOwnerCases does not hold every case; empty when it does.
std::string LinkOwnerCasesLeftOut();

// Gives the folder that holds link to owners.folder with the mode, group and
// ACL owners.sharing asks for, then puts a symbolic link to target at link
// (whatever stood there goes) and gives it to owners.link. False, with a
// test failure, when that did not work out.
bool PlantLink(const LinkOwners& owners, const std::filesystem::path& target, const std::filesystem::path& link);
