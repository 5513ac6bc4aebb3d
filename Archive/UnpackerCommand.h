#pragma once
// UnpackerCommand: the argument vector that runs an unpacker command template
// for one member of an archive. The template is the program, then its
// arguments, separated by blanks. It is split into words first; then, inside
// each word, %A stands for the archive, %F for the member and %T for the
// target directory (lower case as well), and any other character after a "%"
// vanishes together with the "%". The unpacker runs inside the target
// directory, entered by its descriptor, so %T stands for "." there: no name
// that another account may swap on the way can redirect its writes. A value therefore always stays one argument,
// and no shell ever sees the command. A word made only of placeholders that
// stand for nothing ("%%") is dropped.

#include "IString.h"

#include <vector>

// A member name that may be handed to an unpacker: it names one file inside
// the target directory, in folders below it when the archive stores it so,
// and cannot be taken for an option, a list file or a wildcard pattern (not
// empty, no leading "-", "!", "@", "/" or "\", no "..", no control byte, none
// of "*", "?", "[", "]").
bool IsSafeMemberName(const IString& name);

// The target as the unpacker is given it: the directory it runs in.
constexpr char unpackerTarget[] = ".";

// Empty when the template holds no program or the member name is not safe.
std::vector<IString> UnpackerCommand(const IString& commandTemplate, const IString& archive,
                                     const IString& member);
