/*
 * Records, within one process, the calls that change files below a chosen directory, and can end
 * the process with SIGKILL at the n-th such call, so a stress test can see what a writer leaves
 * behind at each point. The extern "C" functions replace the C library's write, truncate, sync,
 * rename, link, unlink, mkdir, open and stdio-open families, as well as mmap and the copy calls.
 * Each one finds the next definition through Next, passes the call on, and then notes it through
 * NoteOnDescriptor or NoteOnNames. Those two turn a descriptor or a relative name into an absolute
 * path and hand it to Note, which keeps only calls below the traced directory. StartFileCallTrace
 * must run first and StopFileCallTrace takes the list; TraceAsText and TraceFromText turn the list
 * into tab-separated lines and back. RefuseHardLinksBelow separately makes linkat fail below a
 * second directory.
 */
#include "FileCallTrace.h"

#include "NextCall.h"
#include "TemporaryFileName.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sstream>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Every FileCall value. TraceFromText matches names back to values only through this list, so a
// value missing here would drop its lines when a trace is read back.
constexpr FileCall allCalls[] = {FileCall::write,  FileCall::truncate, FileCall::rename, FileCall::link,
                                 FileCall::unlink, FileCall::fsync,    FileCall::create, FileCall::unseen};

struct Trace {
    // Atomic so that Tracing() can check it without taking traceMutex.
    std::atomic<bool> on{false};
    std::string dir;  // canonical, without a trailing '/'
    // Counted from 1 over the noted calls; 0 or less never ends the process.
    long crashAfter = 0;
    // When set, a write that crosses a page boundary and would be the crashAfter-th call is cut
    // short at that boundary before the process ends.
    bool inside = false;
    // Caller's buffer. The line of the call that ends the process is written here before SIGKILL,
    // since nothing can be reported after it.
    char* crashedAt = nullptr;
    std::size_t crashedAtSize = 0;
    std::vector<TracedCall> calls;
};

std::mutex traceMutex;

Trace& TheTrace()
{
    // A function-local static is built on first use, so the replaced calls also find it when they
    // run before other globals are initialised.
    static Trace trace;
    return trace;
}

bool Tracing()
{
    return TheTrace().on;
}

std::mutex linkMutex;
// With linklessDir empty, Relative gives empty for every path, so linkat refuses nothing.
std::string linklessDir;  // canonical; empty while links are made

std::string PathOfDescriptor(int fd)
{
    // The entry /proc/self/fd/N is a symbolic link whose target is the descriptor's path.
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t length = readlink(link, target, sizeof target);
    // An unreadable link or one that fills the whole buffer, which may therefore be cut off, gives
    // an empty path, and the call is then not noted by path.
    if (length <= 0 || length == ssize_t(sizeof target))
        return std::string();
    std::string path(target, size_t(length));
    const std::string deleted = " (deleted)";
    // For a file that was unlinked while open, the kernel appends " (deleted)". Stripping it lets
    // a write to such a file still be matched to its old name.
    if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
        path.resize(path.size() - deleted.size());
    return path;
}

std::string AbsolutePath(int directoryFd, const char* path)
{
    if (!path)
        return std::string();
    // A name below a directory the program holds open, reached through the
    // descriptor's entry in /proc.
    int heldFd = -1;
    int consumed = 0;
    // %n stores how many characters matched. For example, "/proc/self/fd/7/a.tmp" with 7 open on
    // /t/d becomes /t/d/a.tmp.
    if (std::sscanf(path, "/proc/self/fd/%d%n", &heldFd, &consumed) == 1 && path[consumed] == '/')
        return (fs::path(PathOfDescriptor(heldFd)) / (path + consumed + 1)).lexically_normal().string();
    if (path[0] == '/')
        return fs::path(path).lexically_normal().string();
    std::string base;
    if (directoryFd == AT_FDCWD) {
        char current[PATH_MAX];
        if (!getcwd(current, sizeof current))
            return std::string();
        base = current;
    } else {
        base = PathOfDescriptor(directoryFd);
    }
    return (fs::path(base) / path).lexically_normal().string();
}

// The path relative to the directory; empty when it lies outside.
std::string Relative(const std::string& path, const std::string& dir)
{
    if (dir.empty())
        return std::string();
    if (path == dir)
        return ".";
    // The '/' check keeps a sibling out: with dir "/t/d", "/t/d/x" gives "x", but "/t/dd/x" gives
    // empty.
    if (path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 && path[dir.size()] == '/')
        return path.substr(dir.size() + 1);
    return std::string();
}

// Whether the path lies below the traced directory, during a trace.
bool Traced(const std::string& path)
{
    // Locked because dir is a plain string that StartFileCallTrace may replace.
    std::lock_guard<std::mutex> lock(traceMutex);
    return TheTrace().on && !Relative(path, TheTrace().dir).empty();
}

std::string CallLine(const TracedCall& call)
{
    // Fields are the name, done or failed, the path, the target and an optional "page", separated
    // by tabs and ending in a newline. For example: "rename\tdone\tx.tmp\tx\n".
    return std::string(FileCallName(call.call)) + (call.done ? "\tdone\t" : "\tfailed\t") + call.path + "\t" +
           call.target + (call.crossesPage ? "\tpage" : "") + "\n";
}

// Records a call that was made; ends the process when it is the one to
// crash after.
void Note(FileCall call, bool done, const std::string& path, const std::string& target, bool crossesPage = false)
{
    std::lock_guard<std::mutex> lock(traceMutex);
    Trace& trace = TheTrace();
    if (!trace.on)
        return;
    // Both names are made relative to the traced directory, and one that lies outside it becomes
    // empty.
    TracedCall traced{call, done, Relative(path, trace.dir), Relative(target, trace.dir), crossesPage};
    if (call == FileCall::unseen)
        traced.target = target;
    // A call is dropped when neither of its names lies below the directory.
    if (traced.path.empty() && traced.target.empty())
        return;
    trace.calls.push_back(std::move(traced));
    // crashAfter of 3 ends the process right after the third kept call has been recorded.
    if (trace.crashAfter > 0 && long(trace.calls.size()) == trace.crashAfter) {
        if (trace.crashedAt && trace.crashedAtSize > 0) {
            const std::string line = CallLine(trace.calls.back());
            // snprintf cuts the line to the buffer's size and always ends it with a zero byte.
            std::snprintf(trace.crashedAt, trace.crashedAtSize, "%s", line.c_str());
        }
        // SIGKILL cannot be caught, so no destructor, flush or handler runs, and the files stay as
        // the last call left them.
        kill(getpid(), SIGKILL);
    }
}

// Notes a call on a descriptor that was made, keeping its errno.
void NoteOnDescriptor(FileCall call, bool done, int fd, const std::string& what = std::string(),
                      bool crossesPage = false)
{
    // This check comes first, so that no readlink is done outside a trace.
    if (!Tracing())
        return;
    // readlink and the lock may change errno, and the program checks errno after the call it made,
    // so it is put back.
    const int error = errno;
    Note(call, done, PathOfDescriptor(fd), what, crossesPage);
    errno = error;
}

// Notes a call on names that was made, keeping its errno.
void NoteOnNames(FileCall call, bool done, const std::string& path, const std::string& target = std::string())
{
    // Callers compute paths only while tracing, so empty names here mean there is nothing to note.
    if (path.empty() && target.empty())
        return;
    const int error = errno;
    Note(call, done, path, target);
    errno = error;
}

long PageSize()
{
    // sysconf is asked once, and the value is kept for every later call.
    static const long size = sysconf(_SC_PAGESIZE);
    return size;
}

// Where a write of count bytes to fd lands: offset when it names one, else
// the end of a file in append mode or the descriptor's position; -1 when
// unknown.
off_t WriteOffset(int fd, off_t offset)
{
    // pwrite passes its own offset. write passes -1, which means use the descriptor: the file size
    // in append mode, otherwise the current position.
    if (offset >= 0)
        return offset;
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0 && (flags & O_APPEND)) {
        struct stat info;
        return fstat(fd, &info) == 0 ? info.st_size : -1;
    }
    return lseek(fd, 0, SEEK_CUR);
}

// The bytes before the last page boundary of the file that a write of count
// bytes at offset spans; 0 when it spans none.
size_t BeforeLastPageBoundary(off_t offset, size_t count)
{
    if (offset < 0 || count == 0)
        return 0;
    // The boundary is the page start of the last byte written. With 4096-byte pages, offset 4000
    // and count 200 end at byte 4199, giving boundary 4096 and a result of 96; offset 4096 with
    // count 100 gives 0.
    const off_t boundary = (offset + off_t(count) - 1) / PageSize() * PageSize();
    return boundary > offset ? size_t(boundary - offset) : 0;
}

// A write to a traced file: passes it on, notes it, and dies inside it when
// it is the call to die in.
template <typename Pass>
ssize_t TracedWrite(int fd, size_t count, off_t offset, Pass pass)
{
    if (!Tracing())
        return pass(count);
    // fcntl, fstat, lseek and readlink below may change errno, so it is restored before the real
    // write.
    const int error = errno;
    const size_t cut = BeforeLastPageBoundary(WriteOffset(fd, offset), count);
    bool dieInside = false;
    {
        std::lock_guard<std::mutex> lock(traceMutex);
        const Trace& trace = TheTrace();
        // The process dies inside this write only when the write is the next call to be counted
        // and crashAfter is reached by it, in inside mode, across a boundary, and on a file below
        // the directory.
        dieInside = cut > 0 && trace.on && trace.inside && long(trace.calls.size()) + 1 == trace.crashAfter &&
                    !Relative(PathOfDescriptor(fd), trace.dir).empty();
    }
    errno = error;
    // A write cut to the bytes before the boundary leaves a torn file. Note then counts it as the
    // crashAfter-th call and ends the process.
    const ssize_t result = pass(dieInside ? cut : count);
    // Even a write that is not cut is marked "page" when it spans a boundary.
    NoteOnDescriptor(FileCall::write, result >= 0, fd, std::string(), cut > 0);
    return result;
}

// Whether an fopen mode writes.
bool Writes(const char* mode)
{
    // For example, "r+" and "ab" write, while "r" and "rb" do not.
    return mode && (std::strchr(mode, 'w') || std::strchr(mode, 'a') || std::strchr(mode, '+'));
}

// Notes a stream opened for writing, which the trace cannot follow.
void NoteStream(std::FILE* stream, const char* how)
{
    if (stream && Tracing())
        NoteOnDescriptor(FileCall::unseen, true, fileno(stream), how);
}

// An open: one that made a file or a directory is a create, one that
// emptied a file a truncate, an unnamed file an unseen way of writing.
template <typename Pass>
int TracedOpen(int directory, const char* path, int flags, Pass pass)
{
    if (!Tracing() || !path)
        return pass();
    const std::string absolute = AbsolutePath(directory, path);
    // Names outside the directory are passed on without a stat.
    if (!Traced(absolute))
        return pass();
    struct stat before;
    // Stat is done before the open, since the open may create or empty the file.
    // AT_SYMLINK_NOFOLLOW counts a link at the name as existing.
    const bool existed = fstatat(directory, path, &before, AT_SYMLINK_NOFOLLOW) == 0;
    const int fd = pass();
    // O_TMPFILE contains the O_DIRECTORY bit, so the whole mask is compared; a plain directory
    // open must not match.
    if ((flags & O_TMPFILE) == O_TMPFILE)
        NoteOnNames(FileCall::unseen, fd >= 0, absolute, "an unnamed file (O_TMPFILE)");
    else if ((flags & O_CREAT) && !existed)
        NoteOnNames(FileCall::create, fd >= 0, absolute);
    else if ((flags & O_TRUNC) && (flags & O_ACCMODE) != O_RDONLY && existed && S_ISREG(before.st_mode) &&
             before.st_size > 0)
        NoteOnNames(FileCall::truncate, fd >= 0, absolute);
    return fd;
}

}  // namespace

const char* FileCallName(FileCall call)
{
    switch (call) {
    case FileCall::write:
        return "write";
    case FileCall::truncate:
        return "truncate";
    case FileCall::rename:
        return "rename";
    case FileCall::link:
        return "link";
    case FileCall::unlink:
        return "unlink";
    case FileCall::fsync:
        return "fsync";
    case FileCall::create:
        return "create";
    case FileCall::unseen:
        return "unseen";
    }
    // A value outside the enumeration gives an empty name.
    return "";
}

void StartFileCallTrace(const fs::path& dir, long crashAfter, bool inside, char* crashedAt, std::size_t crashedAtSize)
{
    std::lock_guard<std::mutex> lock(traceMutex);
    Trace& trace = TheTrace();
    // canonical resolves links, so that the directory compares with the resolved paths that /proc
    // gives for descriptors. It throws when dir does not exist.
    trace.dir = fs::canonical(dir).string();
    trace.crashAfter = crashAfter;
    trace.inside = inside;
    trace.crashedAt = crashedAt;
    trace.crashedAtSize = crashedAtSize;
    trace.calls.clear();
    // The trace is switched on last, under the lock, after every field is set.
    trace.on = true;
}

std::vector<TracedCall> StopFileCallTrace()
{
    std::lock_guard<std::mutex> lock(traceMutex);
    Trace& trace = TheTrace();
    trace.on = false;
    // The trace is switched off before the list is moved out. The list left behind is cleared by
    // the next StartFileCallTrace.
    return std::move(trace.calls);
}

void RefuseHardLinksBelow(const fs::path& dir)
{
    std::lock_guard<std::mutex> lock(linkMutex);
    // An empty path turns refusing off again.
    linklessDir = dir.empty() ? std::string() : fs::canonical(dir).string();
}

std::string TraceAsText(const std::vector<TracedCall>& calls)
{
    std::string text;
    for (const TracedCall& call : calls)
        text += CallLine(call);
    return text;
}

std::vector<TracedCall> TraceFromText(const std::string& text)
{
    std::vector<TracedCall> calls;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream pieces(line);
        std::string piece;
        while (std::getline(pieces, piece, '\t'))
            fields.push_back(piece);
        // Missing fields become empty, so a line without target or "page" still parses. A line
        // whose name matches no call is skipped.
        fields.resize(5);
        for (FileCall call : allCalls) {
            if (fields[0] == FileCallName(call))
                calls.push_back({call, fields[1] == "done", fields[2], fields[3], fields[4] == "page"});
        }
    }
    return calls;
}

std::string CallIdentity(const TracedCall& call)
{
    TracedCall masked = call;
    for (std::string* path : {&masked.path, &masked.target}) {
        const size_t slash = path->rfind('/');
        // A temporary name has its last temporaryUniqueLength characters replaced with 'X', so the
        // same call from two runs gives the same text.
        if (IsTemporaryName(path->c_str() + (slash == std::string::npos ? 0 : slash + 1)))
            path->replace(path->size() - temporaryUniqueLength, temporaryUniqueLength, temporaryUniqueLength, 'X');
    }
    std::string line = CallLine(masked);
    // Removes the newline that CallLine ends with.
    line.pop_back();
    return line;
}

// The C library's functions, taken over for the whole program. Each passes
// the call on to the next definition (the sanitizer's or the C library's)
// and, during a trace, notes it afterwards.
extern "C" {

ssize_t write(int fd, const void* bytes, size_t count)
{
    // The next definition is looked up once, on the first call.
    static auto* const next = Next<ssize_t(int, const void*, size_t)>("write");
    // -1 tells WriteOffset to take the descriptor's own position.
    return TracedWrite(fd, count, -1, [&](size_t n) { return next(fd, bytes, n); });
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset)
{
    static auto* const next = Next<ssize_t(int, const void*, size_t, off_t)>("pwrite");
    return TracedWrite(fd, count, offset, [&](size_t n) { return next(fd, bytes, n, offset); });
}

ssize_t pwrite64(int fd, const void* bytes, size_t count, off64_t offset)
{
    static auto* const next = Next<ssize_t(int, const void*, size_t, off64_t)>("pwrite64");
    return TracedWrite(fd, count, offset, [&](size_t n) { return next(fd, bytes, n, offset); });
}

ssize_t writev(int fd, const struct iovec* pieces, int count)
{
    static auto* const next = Next<ssize_t(int, const struct iovec*, int)>("writev");
    // The vectored writes are noted after the call but never cut, so inside mode dies only in
    // write, pwrite and pwrite64.
    const ssize_t result = next(fd, pieces, count);
    NoteOnDescriptor(FileCall::write, result >= 0, fd);
    return result;
}

ssize_t pwritev(int fd, const struct iovec* pieces, int count, off_t offset)
{
    static auto* const next = Next<ssize_t(int, const struct iovec*, int, off_t)>("pwritev");
    const ssize_t result = next(fd, pieces, count, offset);
    NoteOnDescriptor(FileCall::write, result >= 0, fd);
    return result;
}

ssize_t pwritev64(int fd, const struct iovec* pieces, int count, off64_t offset)
{
    static auto* const next = Next<ssize_t(int, const struct iovec*, int, off64_t)>("pwritev64");
    const ssize_t result = next(fd, pieces, count, offset);
    NoteOnDescriptor(FileCall::write, result >= 0, fd);
    return result;
}

ssize_t pwritev2(int fd, const struct iovec* pieces, int count, off_t offset, int flags)
{
    static auto* const next = Next<ssize_t(int, const struct iovec*, int, off_t, int)>("pwritev2");
    const ssize_t result = next(fd, pieces, count, offset, flags);
    NoteOnDescriptor(FileCall::write, result >= 0, fd);
    return result;
}

// noexcept matches the C library's declarations of these functions, which the definitions must not
// contradict.
int ftruncate(int fd, off_t length) noexcept
{
    static auto* const next = Next<int(int, off_t)>("ftruncate");
    const int result = next(fd, length);
    NoteOnDescriptor(FileCall::truncate, result >= 0, fd);
    return result;
}

int ftruncate64(int fd, off64_t length) noexcept
{
    static auto* const next = Next<int(int, off64_t)>("ftruncate64");
    const int result = next(fd, length);
    NoteOnDescriptor(FileCall::truncate, result >= 0, fd);
    return result;
}

int fallocate(int fd, int mode, off_t offset, off_t length)
{
    static auto* const next = Next<int(int, int, off_t, off_t)>("fallocate");
    const int result = next(fd, mode, offset, length);
    // fallocate can change a file's length, so it is noted as a truncate.
    NoteOnDescriptor(FileCall::truncate, result >= 0, fd);
    return result;
}

int posix_fallocate(int fd, off_t offset, off_t length)
{
    static auto* const next = Next<int(int, off_t, off_t)>("posix_fallocate");
    const int result = next(fd, offset, length);
    // posix_fallocate returns an error number instead of -1, so only 0 counts as done.
    NoteOnDescriptor(FileCall::truncate, result == 0, fd);
    return result;
}

int fsync(int fd)
{
    static auto* const next = Next<int(int)>("fsync");
    const int result = next(fd);
    NoteOnDescriptor(FileCall::fsync, result >= 0, fd);
    return result;
}

int fdatasync(int fd)
{
    static auto* const next = Next<int(int)>("fdatasync");
    const int result = next(fd);
    // fdatasync is noted under the same name as fsync.
    NoteOnDescriptor(FileCall::fsync, result >= 0, fd);
    return result;
}

int truncate(const char* path, off_t length) noexcept
{
    static auto* const next = Next<int(const char*, off_t)>("truncate");
    // Names are resolved only while tracing and before the call, so the name that was asked for is
    // noted even when the call fails.
    const std::string absolute = Tracing() ? AbsolutePath(AT_FDCWD, path) : std::string();
    const int result = next(path, length);
    NoteOnNames(FileCall::truncate, result == 0, absolute);
    return result;
}

int renameat2(int fromDirectory, const char* from, int toDirectory, const char* to, unsigned flags) noexcept
{
    static auto* const next = Next<int(int, const char*, int, const char*, unsigned)>("renameat2");
    const bool tracing = Tracing();
    const std::string absoluteFrom = tracing ? AbsolutePath(fromDirectory, from) : std::string();
    const std::string absoluteTo = tracing ? AbsolutePath(toDirectory, to) : std::string();
    const int result = next(fromDirectory, from, toDirectory, to, flags);
    NoteOnNames(FileCall::rename, result == 0, absoluteFrom, absoluteTo);
    return result;
}

int renameat(int fromDirectory, const char* from, int toDirectory, const char* to) noexcept
{
    // rename and renameat go through this file's renameat2, so each rename by the program is noted
    // exactly once.
    return renameat2(fromDirectory, from, toDirectory, to, 0);
}

int rename(const char* from, const char* to) noexcept
{
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, 0);
}

int linkat(int fromDirectory, const char* from, int toDirectory, const char* to, int flags) noexcept
{
    static auto* const next = Next<int(int, const char*, int, const char*, int)>("linkat");
    // Names are resolved even outside a trace, because the refusal below needs them.
    const std::string absoluteFrom = AbsolutePath(fromDirectory, from);
    const std::string absoluteTo = AbsolutePath(toDirectory, to);
    bool refused;
    {
        std::lock_guard<std::mutex> lock(linkMutex);
        refused = !Relative(absoluteFrom, linklessDir).empty();
    }
    int result;
    // A refused link never reaches the library. It fails with EPERM and, during a trace, is still
    // noted as a failed link.
    if (refused) {
        errno = EPERM;
        result = -1;
    } else {
        result = next(fromDirectory, from, toDirectory, to, flags);
    }
    if (Tracing())
        NoteOnNames(FileCall::link, result == 0, absoluteFrom, absoluteTo);
    return result;
}

int link(const char* from, const char* to) noexcept
{
    return linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

int unlinkat(int directory, const char* path, int flags) noexcept
{
    static auto* const next = Next<int(int, const char*, int)>("unlinkat");
    const std::string absolute = Tracing() ? AbsolutePath(directory, path) : std::string();
    const int result = next(directory, path, flags);
    NoteOnNames(FileCall::unlink, result == 0, absolute);
    return result;
}

int unlink(const char* path) noexcept
{
    return unlinkat(AT_FDCWD, path, 0);
}

int rmdir(const char* path) noexcept
{
    return unlinkat(AT_FDCWD, path, AT_REMOVEDIR);
}

int remove(const char* path) noexcept
{
    struct stat info;
    // lstat does not follow links, so a link to a directory is unlinked as a file and not removed
    // with rmdir.
    const bool directory = lstat(path, &info) == 0 && S_ISDIR(info.st_mode);
    return unlinkat(AT_FDCWD, path, directory ? AT_REMOVEDIR : 0);
}

int mkdirat(int directory, const char* path, mode_t mode) noexcept
{
    static auto* const next = Next<int(int, const char*, mode_t)>("mkdirat");
    const std::string absolute = Tracing() ? AbsolutePath(directory, path) : std::string();
    const int result = next(directory, path, mode);
    // A new directory is noted as a create.
    NoteOnNames(FileCall::create, result == 0, absolute);
    return result;
}

int mkdir(const char* path, mode_t mode) noexcept
{
    return mkdirat(AT_FDCWD, path, mode);
}

int openat(int directory, const char* path, int flags, ...)
{
    static auto* const next = Next<int(int, const char*, int, ...)>("openat");
    va_list arguments;
    va_start(arguments, flags);
    // The optional mode is taken from the variable arguments here and is always passed on.
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return TracedOpen(directory, path, flags, [&] { return next(directory, path, flags, mode); });
}

int openat64(int directory, const char* path, int flags, ...)
{
    static auto* const next = Next<int(int, const char*, int, ...)>("openat64");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return TracedOpen(directory, path, flags, [&] { return next(directory, path, flags, mode); });
}

int open(const char* path, int flags, ...)
{
    static auto* const next = Next<int(const char*, int, ...)>("open");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return TracedOpen(AT_FDCWD, path, flags, [&] { return next(path, flags, mode); });
}

int open64(const char* path, int flags, ...)
{
    static auto* const next = Next<int(const char*, int, ...)>("open64");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return TracedOpen(AT_FDCWD, path, flags, [&] { return next(path, flags, mode); });
}

int creat(const char* path, mode_t mode)
{
    // Goes through this file's open, so creat is noted as a create or truncate like any open.
    return open(path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

int creat64(const char* path, mode_t mode)
{
    return open64(path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

std::FILE* fopen(const char* path, const char* mode)
{
    static auto* const next = Next<std::FILE*(const char*, const char*)>("fopen");
    std::FILE* stream = next(path, mode);
    // A stream is noted as unseen only when its mode writes. Reading streams pass unnoted.
    if (Writes(mode))
        NoteStream(stream, "a stdio stream opened for writing");
    return stream;
}

std::FILE* fopen64(const char* path, const char* mode)
{
    static auto* const next = Next<std::FILE*(const char*, const char*)>("fopen64");
    std::FILE* stream = next(path, mode);
    if (Writes(mode))
        NoteStream(stream, "a stdio stream opened for writing");
    return stream;
}

std::FILE* fdopen(int fd, const char* mode) noexcept
{
    static auto* const next = Next<std::FILE*(int, const char*)>("fdopen");
    std::FILE* stream = next(fd, mode);
    if (Writes(mode))
        NoteStream(stream, "a stdio stream opened for writing");
    return stream;
}

std::FILE* freopen(const char* path, const char* mode, std::FILE* stream)
{
    static auto* const next = Next<std::FILE*(const char*, const char*, std::FILE*)>("freopen");
    std::FILE* reopened = next(path, mode, stream);
    if (Writes(mode))
        NoteStream(reopened, "a stdio stream opened for writing");
    return reopened;
}

std::FILE* freopen64(const char* path, const char* mode, std::FILE* stream)
{
    static auto* const next = Next<std::FILE*(const char*, const char*, std::FILE*)>("freopen64");
    std::FILE* reopened = next(path, mode, stream);
    if (Writes(mode))
        NoteStream(reopened, "a stdio stream opened for writing");
    return reopened;
}

void* mmap(void* address, size_t length, int protection, int flags, int fd, off_t offset) noexcept
{
    static auto* const next = Next<void*(void*, size_t, int, int, int, off_t)>("mmap");
    void* mapping = next(address, length, protection, flags, fd, offset);
    // Only a shared writable mapping of a file can change that file outside write calls. Private
    // or read-only mappings are not noted.
    if (fd >= 0 && (protection & PROT_WRITE) && (flags & MAP_SHARED))
        NoteOnDescriptor(FileCall::unseen, mapping != MAP_FAILED, fd, "a shared writable mapping");
    return mapping;
}

void* mmap64(void* address, size_t length, int protection, int flags, int fd, off64_t offset) noexcept
{
    static auto* const next = Next<void*(void*, size_t, int, int, int, off64_t)>("mmap64");
    void* mapping = next(address, length, protection, flags, fd, offset);
    if (fd >= 0 && (protection & PROT_WRITE) && (flags & MAP_SHARED))
        NoteOnDescriptor(FileCall::unseen, mapping != MAP_FAILED, fd, "a shared writable mapping");
    return mapping;
}

ssize_t sendfile(int to, int from, off_t* offset, size_t count) noexcept
{
    static auto* const next = Next<ssize_t(int, int, off_t*, size_t)>("sendfile");
    const ssize_t result = next(to, from, offset, count);
    // The call is noted on the destination descriptor, since that is the file it changes.
    NoteOnDescriptor(FileCall::unseen, result >= 0, to, "sendfile");
    return result;
}

ssize_t sendfile64(int to, int from, off64_t* offset, size_t count) noexcept
{
    static auto* const next = Next<ssize_t(int, int, off64_t*, size_t)>("sendfile64");
    const ssize_t result = next(to, from, offset, count);
    NoteOnDescriptor(FileCall::unseen, result >= 0, to, "sendfile");
    return result;
}

ssize_t copy_file_range(int from, off64_t* fromOffset, int to, off64_t* toOffset, size_t count, unsigned flags)
{
    static auto* const next = Next<ssize_t(int, off64_t*, int, off64_t*, size_t, unsigned)>("copy_file_range");
    const ssize_t result = next(from, fromOffset, to, toOffset, count, flags);
    // As with sendfile, only the destination is noted.
    NoteOnDescriptor(FileCall::unseen, result >= 0, to, "copy_file_range");
    return result;
}

ssize_t splice(int from, off64_t* fromOffset, int to, off64_t* toOffset, size_t count, unsigned flags)
{
    static auto* const next = Next<ssize_t(int, off64_t*, int, off64_t*, size_t, unsigned)>("splice");
    const ssize_t result = next(from, fromOffset, to, toOffset, count, flags);
    // The destination may be a pipe; it is noted only when its path lies below the directory.
    NoteOnDescriptor(FileCall::unseen, result >= 0, to, "splice");
    return result;
}

}  // extern "C"
