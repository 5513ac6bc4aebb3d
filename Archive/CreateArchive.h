#pragma once
// The directory reader for an archive kind; a plain CArchive, which lists nothing,
// for any code that names no archive kind.

#include "Archive.h"
#include "FileType.h"

#include <memory>

std::unique_ptr<CArchive> CreateArchive(TFileType kind);
