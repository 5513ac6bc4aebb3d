/*
 * Maps a detected file type to the reader that lists it. Each call returns a new, non-null reader
 * owned by the caller.
 */
#include "CreateArchive.h"

#include "ArcArchive.h"
#include "ArjArchive.h"
#include "LhaArchive.h"
#include "PakArchive.h"
#include "RarArchive.h"
#include "ZipArchive.h"
#include "ZooArchive.h"

std::unique_ptr<CArchive> CreateArchive(TFileType kind)
{
    switch (kind) {
    case ftLha: return std::make_unique<CLhaArchive>();
    case ftLzh: return std::make_unique<CLzhArchive>();
    case ftZoo: return std::make_unique<CZooArchive>();
    case ftZip: return std::make_unique<CZipArchive>();
    case ftArj: return std::make_unique<CArjArchive>();
    case ftArc: return std::make_unique<CArcArchive>();
    // This reader opens the file but lists no members.
    case ftPak: return std::make_unique<CPakArchive>();
    case ftRar: return std::make_unique<CRarArchive>();
    // A plain CArchive opens any readable file and reads no members.
    default: return std::make_unique<CArchive>();
    }
}
