#pragma once
// ForeignLink: a symbolic link that another account made, as a member of a
// mailer's group can plant one in a folder the group may write. Only root
// can give a link another owner, so elsewhere none is made and the test
// skips.

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/types.h>
#include <unistd.h>

// The account that owns foreign links: nobody, on Debian.
inline constexpr uid_t foreignUser = 65534;
// Its primary group, nogroup: a group that holds another account.
inline constexpr gid_t foreignGroup = 65534;

// Whether this process can make a foreign link.
bool CanMakeForeignLinks();
// Makes link lead to target and belong to foreignUser; false when it could
// not be made.
bool MakeForeignLink(const std::filesystem::path& target, const std::filesystem::path& link);
// Gives folder to foreignGroup with mode 2775, as a mailer's folder shared
// with the accounts of its group is: any of them may rename what stands in
// it. False when that could not be done.
bool ShareWithForeignGroup(const std::filesystem::path& folder);

// Skips the test that calls it where no foreign link can be made.
#define SKIP_WITHOUT_FOREIGN_LINKS()                                                                  \
    do {                                                                                              \
        if (!CanMakeForeignLinks())                                                                   \
            GTEST_SKIP() << "only root can give a link to another account; this test runs as uid "    \
                         << geteuid();                                                                \
    } while (false)
