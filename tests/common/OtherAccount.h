#pragma once
// Another account of a mailer's group at work in the folders that group may
// write: it renames entries within and between them and puts links of its
// own there, as every account of the group can. The account is nobody, and
// a shared folder belongs to nobody's group, writable by it (mode 2775), as
// a mailer's folders are. Only root can act as another account, so elsewhere
// these cases are not made and the test skips.

#include "ForeignLink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <unistd.h>

// Skips the test that calls it where it cannot act as another account.
#define SKIP_WITHOUT_OTHER_ACCOUNT()                                                                  \
    do {                                                                                              \
        if (!CanMakeForeignLinks())                                                                   \
            GTEST_SKIP() << "only root can act as another account; this test runs as uid "           \
                         << geteuid();                                                                \
    } while (false)

// ShareWithForeignGroup, with a test failure when that did not work out.
bool ShareWithOtherAccount(const std::filesystem::path& folder);

// The other account renames from to to. The test holds the two folders open
// for it, so the folders above them need not be open to the account. False,
// with a test failure, when the account could not.
bool MoveAsOtherAccount(const std::filesystem::path& from, const std::filesystem::path& to);

// The other account makes a symbolic link with the text at link, as above.
bool LinkAsOtherAccount(const std::string& text, const std::filesystem::path& link);
