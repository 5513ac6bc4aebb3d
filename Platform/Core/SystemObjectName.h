#pragma once
// Named system objects (the single-instance lock, named events) are files in
// one directory per user: $XDG_RUNTIME_DIR/SEM32/ when that variable names an
// absolute directory, else /tmp/SEM32-<uid>/. The directory is created with
// mode 0700 and refused when it is not a real directory owned by the user.
//
// An object name may start with the OS/2 prefix "\SEM32\" (any case), which is
// dropped. Letters are folded to upper case, as OS/2 names ignore case; the
// bytes A-Z, 0-9, "_", "-" and "." (not as the first byte) stand for
// themselves, every other byte is written "%" and two upper-case hexadecimal
// digits. So "Vesk/2" is the file VESK%2F2 and "\SEM32\BINKD.WAKE" the file
// BINKD.WAKE; another program that shares an object computes the same path.

#include "IString.h"

// The path of the object's file; empty when the name is empty, too long for a
// file name, or the directory cannot be made safe.
IString SystemObjectPath(const IString& name);
