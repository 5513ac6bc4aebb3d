/*
 * Turns an errno into a sentence from the program's string table. Each listed error maps to a
 * fixed entry; any other error becomes a generic sentence followed by its number and, where the
 * system knows one, its symbolic name. The Unreadable and Unwritable functions put the path and a
 * statement line in front of such a sentence. The int overload of UnwritableFileText goes through
 * WriteErrorText, which checks write errors first and falls back to FileErrorText.
 */
#include "FileErrorText.h"

#include "IStringTable.h"
#include "WritePlace.h"

#include <cerrno>
#include <cstring>

namespace {

// Ids of user string table entries that Text loads; changing one changes the sentence shown.
constexpr unsigned long cannotReadText = 5107;
constexpr unsigned long noPermissionText = 5108;
constexpr unsigned long notRegularText = 5109;
constexpr unsigned long refusedLinkText = 5110;
constexpr unsigned long readErrorText = 5111;
constexpr unsigned long systemErrorText = 5112;
constexpr unsigned long cannotWriteText = 5092;
constexpr unsigned long noWritePermissionText = 5121;
constexpr unsigned long diskFullText = 5122;
constexpr unsigned long writeErrorText = 5123;
constexpr unsigned long severalNamesText = 5124;
constexpr unsigned long othersFileText = 5126;

IString Text(unsigned long id)
{
    return IStringTable::loadUserString(id);
}

}  // namespace

IString FileErrorText(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return Text(noPermissionText);
    case ENXIO:
    case EISDIR:
    case ENODEV:
        return Text(notRegularText);
    case ELOOP:
        return Text(refusedLinkText);
    case EIO:
        return Text(readErrorText);
    default:
        break;
    }
    // An unlisted error, ENOENT for example, gives the generic sentence and its number, then "
    // (ENOENT)" when strerrorname_np returns a name, and a closing period.
    IString text = Text(systemErrorText) + IString(error);
    if (const char* name = strerrorname_np(error))
        text += IString(" (") + name + ")";
    return text + ".";
}

IString UnreadableFileText(const IString& path, int error)
{
    return path + "\n\n" + Text(cannotReadText) + "\n" + FileErrorText(error);
}

IString WriteErrorText(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return Text(noWritePermissionText);
    case ENOSPC:
    case EDQUOT:
        return Text(diskFullText);
    case EIO:
        return Text(writeErrorText);
    case EMLINK:
        return Text(severalNamesText);
    case othersFileError:
        return Text(othersFileText);
    default:
        return FileErrorText(error);
    }
}

IString UnwritableFileText(const IString& path, int error)
{
    return UnwritableFileText(path, WriteErrorText(error));
}

IString UnwritableFileText(const IString& path, const IString& reason)
{
    return path + "\n\n" + Text(cannotWriteText) + "\n" + reason;
}
