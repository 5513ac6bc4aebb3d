#pragma once
// Whether a group is the user's private group, as systems that give every
// user a group of their own (with a umask of 002) have it: a file or folder
// writable by such a group is writable by nobody else.

#include <sys/types.h>

// True when the user belongs to group (as a listed member or by the primary
// group) and no other account does. Every entry of the group's number is
// read, so a second name of the number (as groupadd -o makes) that lists
// another account makes it false, as does an account whose primary group it
// is. Only what the account database enumerates is seen (a directory service
// that does not enumerate its accounts is not).
//
// The answer is kept while /etc/passwd, /etc/group and /etc/nsswitch.conf
// stay as they were when it was found (the same file, size and times) and
// had not changed for a while then: any change to them asks the database
// again, and so does one made too shortly before for its time to tell it
// from a change made right after.
bool IsPrivateGroup(gid_t group, uid_t user);
