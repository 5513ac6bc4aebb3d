#pragma once
// TemporaryFileName: the name of a temporary file beside another, in the one
// form that the program and ROSTER share (TemporaryNames.h), for the
// program's strings.

#include "IString.h"
#include "TemporaryNames.h"

// A name for a new temporary file beside path, in path's directory; a fresh
// one at every call. The caller creates it exclusively and asks again when
// the name is taken.
IString TemporaryNameBeside(const IString& path);
