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
//
// In sticky /tmp another account can take the name /tmp/SEM32-<uid> first,
// and after su or sudo XDG_RUNTIME_DIR may still name the previous account's
// directory. For the objects only this user's processes share, there is a
// substitute: .SEM32 in the folder HOME names.

#include "Descriptor.h"
#include "IString.h"

// Why the directory of named objects cannot be used.
struct SystemObjectDirectoryFault {
    // The directory, or the folder it was to be made in when it could not be
    // made there; empty when nothing failed.
    IString folder;
    // Its owner's user id; -1 when it cannot be told.
    long owner = -1;
    // Whether a symbolic link stands at the directory's name.
    bool isLink = false;
    // The errno of the step that failed; 0 when what stands at the name is
    // not a directory of the user's, or when others may change it.
    int error = 0;
    // Whether other accounts may change the directory.
    bool othersMayChange = false;
    // Whether XDG_RUNTIME_DIR chose the directory (else it is the one in
    // /tmp); told also when nothing failed.
    bool inRuntimeDirectory = false;
};

// The path of the object's file; empty when the name is empty, too long for a
// file name, or the directory cannot be made safe.
IString SystemObjectPath(const IString& name);

// The directory of named objects, ending in "/", made when missing; empty
// when it cannot be made safe, and then fault, when given, says why.
IString SystemObjectDirectory(SystemObjectDirectoryFault* fault = nullptr);

// The file name that stands for name in the directory; empty when the name is
// empty or too long for a file name.
IString SystemObjectFileName(const IString& name);

// The substitute directory, held open and made when missing: .SEM32 in the
// folder HOME names, when no other account may change that folder (as for a
// write, WritePlace.h) and .SEM32 is a directory of the user's, mode 0700,
// that nobody else may change. Not open when it cannot be used, and then
// fault, when given, says why (its folder empty when HOME names none).
Descriptor OpenSubstituteObjectDirectory(SystemObjectDirectoryFault* fault = nullptr);

// Its path, ending in "/", for the user to read; empty without HOME.
IString SubstituteObjectDirectory();
