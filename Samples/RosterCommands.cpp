#include "RosterCommands.h"

#include "C_Directory.h"
#include "C_File.h"
#include "C_IndexNodeSpace.h"
#include "RewriteTarget.h"
#include "TemporaryFiles.h"

#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const indexName = "FILES.VSK";
const char* const controlName = "FILES.CTL";
constexpr long controlBufferSize = 32768;
constexpr int firstPrintable = '!';

void printCreateError()
{
    std::fputs("FEHLER: FILES.VSK kann nicht erzeugt werden!\n\n\n", stdout);
}

// A fresh file beside target (FILES.VSK or where its link leads) that the
// build writes, in the hidden form of the system's temporary files, so that a
// FILES.CTL naming the target's directory does not index it. Stale ones that
// killed builds left there go first.
C_String reserveBuildFile(const C_String& target)
{
    RemoveStaleTemporaryFiles(FolderOf(target));
    char name[PATH_MAX];
    return CreateTemporaryFile(target, name, sizeof name) ? C_String(name) : C_String();
}

bool syncFile(const char* path)
{
    const int handle = ::open(path, O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool synced = ::fsync(handle) == 0;
    return ::close(handle) == 0 && synced;
}

// The rename of the build file is on the disk only when its directory is.
// Should that fail, a crash brings back the previous index, which is whole.
void syncDirectory(const char* directory)
{
    const int handle = ::open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    ::fsync(handle);
    ::close(handle);
}

// Ends a build that could not write its file: FILES.VSK stays as it was.
int abandonBuild(C_IndexTree& tree, C_IndexNodeSpace& index, const C_String& buildName)
{
    tree.ClearPath();
    index.Close();
    ::unlink(buildName);
    printCreateError();
    return 1;
}

} // namespace

C_String ControlLineDirectory(const char* line)
{
    C_String directory(line);
    int start = 0;
    while (start < directory.Length() && directory[start] < firstPrintable)
        ++start;
    int end = int(directory.Length());
    while (end > start && directory[end - 1] < firstPrintable)
        --end;
    return directory.SubString(start, end - start);
}

long ScanDirectory(C_IndexTree& tree, const C_IsamNodeSpaceBase& index, unsigned number, const C_String& directory,
                   long* nextRef)
{
    std::printf("%s:\n", static_cast<const char*>(directory));
    C_String pattern(directory);
    if (pattern.Length() > 0 && pattern[int(pattern.Length()) - 1] != '/')
        pattern.Append('/');
    pattern.Append('*');

    C_Directory listing;
    listing.Read(pattern);
    long count = 0;
    C_FileItem file;
    for (int more = listing.First(file); more; more = listing.Next(file)) {
        C_IndexKey key;
        key.SetName(file.Name());
        const C_Date written = file.LastWriteDate();
        key.date = PackDosDate(written.Year(), written.MonthOfYear(), written.DayOfMonth());
        key.size = file.Size();
        key.directory = uint16_t(number);
        const int inserted = tree.Insert(*nextRef, key);
        if (index.WriteFailed())
            return -1;
        if (inserted) {
            ++*nextRef;
            ++count;
        } else {
            std::printf("Schl\xc3\xbcssel <%s> kann nicht eingef\xc3\xbcgt werden!\n", key.name);
        }
    }
    std::printf("%ld Dateien.\n\n", count);
    return count;
}

int BuildIndex()
{
    C_File control(controlBufferSize);
    if (control.Open(controlName, C_File::readOnly) != 0) {
        std::printf("FEHLER: Datei %s kann nicht ge\xc3\xb6" "ffnet werden!\n", controlName);
        return 1;
    }
    // FILES.VSK may be a link to the index kept elsewhere: the build replaces
    // its target, so that the link stays.
    const C_String target = RewriteTarget(indexName);
    const C_String buildName = target.Length() > 0 ? reserveBuildFile(target) : C_String();
    C_IndexNodeSpace index;
    if (buildName.Length() == 0 || !index.Open(buildName, C_IsamNodeSpaceBase::createFile)) {
        printCreateError();
        if (buildName.Length() > 0)
            ::unlink(buildName);
        return 1;
    }

    C_IndexTree tree(&index);
    long nextRef = 0;
    long total = 0;
    char line[maxControlLine + 1];
    for (unsigned number = 0; control.Gets(line, sizeof line) > 0; ++number) {
        const long count = ScanDirectory(tree, index, number, ControlLineDirectory(line), &nextRef);
        if (count < 0)
            return abandonBuild(tree, index, buildName);
        total += count;
    }
    std::printf("%ld Dateien eingef\xc3\xbcgt.\n\n", total);
    control.Close();

    tree.ClearPath();
    if (!index.Close() || !syncFile(buildName) || ::rename(buildName, target) != 0) {
        printCreateError();
        ::unlink(buildName);
        return 1;
    }
    syncDirectory(FolderOf(target));
    return 0;
}

int LookUpPrefix(const char* prefix)
{
    C_IndexNodeSpace index;
    if (!index.Open(indexName, C_IsamNodeSpaceBase::readOnly) || !index.IsIndex())
        return 1;
    C_IndexTree tree(&index);
    long ref;
    C_IndexKey key;
    const int found = tree.FindPrefix(&ref, &key, prefix);
    if (found)
        std::printf("Gefundener Schl\xc3\xbcssel: %s\n", key.name);
    else
        std::printf("Kein Schl\xc3\xbcssel mit Prefix <%.15s> gefunden.\n", prefix);
    tree.ClearPath();
    index.Close();
    return found ? 0 : 1;
}
