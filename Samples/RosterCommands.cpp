#include "RosterCommands.h"

#include "C_Directory.h"
#include "C_File.h"
#include "C_IndexNodeSpace.h"
#include "Descriptor.h"
#include "TemporaryNames.h"
#include "WholeAt.h"
#include "WritePlace.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const indexName = "FILES.VSK";
const char* const controlName = "FILES.CTL";
constexpr long controlBufferSize = 32768;
constexpr int firstPrintable = '!';
constexpr mode_t indexMode = 0666;
constexpr mode_t ownerOnlyMode = 0600;

void printCreateError()
{
    std::fputs("FEHLER: FILES.VSK kann nicht erzeugt werden!\n\n\n", stdout);
}

// The mode a new FILES.VSK has had ever since it was made by creating it:
// what the user's umask leaves of 0666. ROSTER runs on one thread, so the
// umask is read by setting it for a moment.
mode_t IndexModeUnderUmask()
{
    const mode_t umask = ::umask(S_IRWXG | S_IRWXO);
    ::umask(umask);
    return indexMode & ~umask;
}

// The index is built in a file of memory that only this process can reach
// and that no one can cut short: the node space reads its blocks back through
// a mapping, which a file emptied under it would end with SIGBUS. The build
// then goes in one pass into a new file beside the index (FILES.VSK or where
// the user's link leads), in the hidden form of the system's temporary files
// so that a FILES.CTL naming the index's folder does not index it. That file
// is the user's alone until it takes the index's place, since another account
// of the folder's group could cut it short or write into it, and it must hold
// the build byte for byte before it does. Such an account may also put a link
// at its name at any moment: the file is written through the descriptor it
// was made with, and named and removed only inside the folder held.
class BuildFile {
public:
    explicit BuildFile(const WritePlace& place)
        : m_place(place), m_memory(::memfd_create(indexName, MFD_CLOEXEC | MFD_ALLOW_SEALING))
    {
        if (m_memory.isOpen() && ::fcntl(m_memory.get(), F_ADD_SEALS, F_SEAL_SHRINK) != 0)
            m_memory.reset(-1);
    }
    // Without install the file beside the index goes.
    ~BuildFile()
    {
        if (m_file.isOpen() && isNamed())
            ::unlinkat(m_place.folder(), m_name.c_str(), 0);
    }
    BuildFile(const BuildFile&) = delete;
    BuildFile& operator=(const BuildFile&) = delete;

    // The file of memory to build the index in; -1 when none could be had.
    int handle() const { return m_memory.get(); }

    // Writes the index, which the node space has built and left, into the
    // new file, stale ones that killed builds left in the folder going
    // first, and puts it in the index's place with the index's mode once it
    // holds the build and is on the disk. Only the file made is renamed: when
    // its name leads elsewhere now, the build fails and the index stays.
    bool install()
    {
        RemoveStaleTemporaryFilesIn(m_place.folder());
        m_file.reset(CreateTemporaryFileIn(m_place.folder(), m_place.name(), ownerOnlyMode, m_name));
        if (!m_file.isOpen() || !copyBuild() || !holdsBuild() || ::fchmod(m_file.get(), IndexModeUnderUmask()) != 0
            || ::fsync(m_file.get()) != 0 || !isNamed()
            || ::renameat(m_place.folder(), m_name.c_str(), m_place.folder(), m_place.name().c_str()) != 0)
            return false;
        m_file.reset(-1);
        // The rename is on the disk only when the folder is. Should that
        // fail, a crash brings back the previous index, which is whole.
        ::fsync(m_place.folder());
        return true;
    }

private:
    static constexpr size_t chunkSize = 65536;

    off_t builtLength() const
    {
        struct stat built;
        return ::fstat(m_memory.get(), &built) == 0 ? built.st_size : -1;
    }

    bool copyBuild() const
    {
        const off_t length = builtLength();
        char chunk[chunkSize];
        for (off_t at = 0; at < length; at += off_t(chunkSize)) {
            const size_t n = size_t(std::min(off_t(chunkSize), length - at));
            if (!ReadWholeAt(m_memory.get(), at, chunk, n) || !WriteWholeAt(m_file.get(), at, chunk, n))
                return false;
        }
        return length >= 0;
    }

    // Whether the file holds the build byte for byte: read back, so that a
    // file cut short or written into since fails the build.
    bool holdsBuild() const
    {
        const off_t length = builtLength();
        struct stat written;
        if (length < 0 || ::fstat(m_file.get(), &written) != 0 || written.st_size != length)
            return false;
        char built[chunkSize];
        char read[chunkSize];
        for (off_t at = 0; at < length; at += off_t(chunkSize)) {
            const size_t n = size_t(std::min(off_t(chunkSize), length - at));
            if (!ReadWholeAt(m_memory.get(), at, built, n) || !ReadWholeAt(m_file.get(), at, read, n)
                || std::memcmp(built, read, n) != 0)
                return false;
        }
        return true;
    }

    // Whether the file's name still names the file made.
    bool isNamed() const
    {
        struct stat named;
        struct stat made;
        return ::fstatat(m_place.folder(), m_name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0
               && ::fstat(m_file.get(), &made) == 0 && named.st_dev == made.st_dev && named.st_ino == made.st_ino;
    }

    const WritePlace& m_place;
    Descriptor m_memory;
    Descriptor m_file;
    std::string m_name;
};

// Ends a build that could not write its file: FILES.VSK stays as it was.
int abandonBuild(C_IndexTree& tree, C_IndexNodeSpace& index)
{
    tree.ClearPath();
    index.Close();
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
    // FILES.VSK may be the user's link to the index kept elsewhere: the build
    // replaces its target, so that the link stays.
    WritePlace place;
    if (!place.resolve(indexName)) {
        printCreateError();
        return 1;
    }
    BuildFile build(place);
    C_IndexNodeSpace index;
    if (!index.Use(build.handle(), C_IsamNodeSpaceBase::createFile)) {
        printCreateError();
        return 1;
    }

    C_IndexTree tree(&index);
    long nextRef = 0;
    long total = 0;
    char line[maxControlLine + 1];
    for (unsigned number = 0; control.Gets(line, sizeof line) > 0; ++number) {
        const long count = ScanDirectory(tree, index, number, ControlLineDirectory(line), &nextRef);
        if (count < 0)
            return abandonBuild(tree, index);
        total += count;
    }
    std::printf("%ld Dateien eingef\xc3\xbcgt.\n\n", total);
    control.Close();

    tree.ClearPath();
    if (!index.Close() || !build.install()) {
        printCreateError();
        return 1;
    }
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
