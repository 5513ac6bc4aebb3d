#pragma once
// The folder of a setting as the writers append names to it.

#include "IString.h"

// The folder with a "/" at its end, so that a file name can follow directly:
// the settings dialog stores folders so, but a settings file edited by hand
// may hold "out" as well as "out/". Empty stays empty (the folder is not set).
IString FolderPath(const IString& folder);
