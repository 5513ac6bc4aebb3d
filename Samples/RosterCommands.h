#pragma once
// What ROSTER does: build FILES.VSK from the directories that FILES.CTL lists,
// or look a name prefix up in it. Both work in the current directory, print
// their console texts and give the program's exit code.

#include "C_IndexTree.h"
#include "C_IsamNodeSpaceBase.h"
#include "C_String.h"

// FILES.CTL keeps this many bytes of a line.
constexpr int maxControlLine = 255;

// The directory a FILES.CTL line names: the line (CR bytes already dropped,
// at most 255 bytes) without the bytes below "!" at either end.
C_String ControlLineDirectory(const char* line);

// Lists the regular files of directory (empty: the current one) into the
// tree over index with directory number number and refs counted on from
// *nextRef. Gives the number of files inserted; -1 as soon as a write to the
// index has failed, since every insertion after that may lose files without
// a word.
long ScanDirectory(C_IndexTree& tree, const C_IsamNodeSpaceBase& index, unsigned number, const C_String& directory,
                   long* nextRef);

// Builds the index in memory, writes it into a new file that is the user's
// alone and puts that in FILES.VSK's place, with the mode the umask gives a
// new file, only when it holds the whole build and is on the disk, so a
// failure keeps the previous index. 0 when it was built, 1 when FILES.CTL
// cannot be read or the index not written (a write failure ends the build at
// once). A FILES.VSK that is a link the rule for writes follows stays: the
// new file replaces what it leads to (WritePlace.h); any other link fails the
// build.
int BuildIndex();

// Looks up the first 15 bytes of prefix; 0 when an entry was found, 1 when
// none was or FILES.VSK is no readable index.
int LookUpPrefix(const char* prefix);
