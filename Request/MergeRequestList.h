#pragma once
// MergeRequestList: the start of a new CrossPoint request list, in which the
// block of one remote system moves to the end so that new file lines can be
// appended to it.
//
// The list is text of CR LF lines. A block is an address line, one line per
// wanted file and an empty line that closes it. A block belongs to a system
// when its first line, without white space at either end, is the system's
// address text byte for byte.

#include "IString.h"

// Returns, every line ended by CR LF: the other systems' blocks in their
// order, each with its closing empty line (added when the list ends without
// one); then every old block of address, one after the other, each with its
// address line but without its closing empty line; or, when there is none,
// the address alone as the first line of a new block. Lines are copied whole.
IString MergeRequestList(const IString& oldList, const IString& address);
