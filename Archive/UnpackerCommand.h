#pragma once
// UnpackerCommand: the argument vector that runs an unpacker command template
// for one member of an archive. The template is the program, then its
// arguments, separated by blanks. It is split into words first; then, inside
// each word, %A stands for the archive, %F for the member and %T for the
// target directory (lower case as well), and any other character after a "%"
// vanishes together with the "%". A value therefore always stays one argument,
// and no shell ever sees the command. A word made only of placeholders that
// stand for nothing ("%%") is dropped.

#include "IString.h"

#include <vector>

// A member name that may be handed to an unpacker: it names one file inside
// the target directory, in folders below it when the archive stores it so,
// and cannot be taken for an option or a wildcard pattern (not empty, no
// leading "-", "/" or "\", no "..", no control byte, none of "*", "?", "[",
// "]").
bool IsSafeMemberName(const IString& name);

// Empty when the template holds no program or the member name is not safe.
std::vector<IString> UnpackerCommand(const IString& commandTemplate, const IString& archive,
                                     const IString& member, const IString& target);
