#include "FileCallTrace.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sstream>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr FileCall allCalls[] = {FileCall::write,  FileCall::truncate, FileCall::rename,
                                 FileCall::link,   FileCall::unlink,   FileCall::fsync};

struct Trace {
    std::atomic<bool> on{false};
    std::string dir;  // canonical, without a trailing '/'
    long crashAfter = 0;
    std::vector<TracedCall> calls;
};

std::mutex traceMutex;

Trace& TheTrace()
{
    static Trace trace;
    return trace;
}

bool Tracing()
{
    return TheTrace().on;
}

template <typename Function>
Function* Next(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

std::string PathOfDescriptor(int fd)
{
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t length = readlink(link, target, sizeof target);
    if (length <= 0 || length == ssize_t(sizeof target))
        return std::string();
    std::string path(target, size_t(length));
    const std::string deleted = " (deleted)";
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

// The path relative to the traced directory; empty when it lies outside.
std::string Relative(const std::string& path, const std::string& dir)
{
    if (path == dir)
        return ".";
    if (path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 && path[dir.size()] == '/')
        return path.substr(dir.size() + 1);
    return std::string();
}

// Records a call that was made; ends the process when it is the one to
// crash after.
void Note(FileCall call, bool done, const std::string& path, const std::string& target)
{
    std::lock_guard<std::mutex> lock(traceMutex);
    Trace& trace = TheTrace();
    if (!trace.on)
        return;
    TracedCall traced{call, done, Relative(path, trace.dir), Relative(target, trace.dir)};
    if (traced.path.empty() && traced.target.empty())
        return;
    trace.calls.push_back(std::move(traced));
    if (trace.crashAfter > 0 && long(trace.calls.size()) == trace.crashAfter)
        kill(getpid(), SIGKILL);
}

// Notes a call on a descriptor that was made, keeping its errno.
void NoteOnDescriptor(FileCall call, bool done, int fd)
{
    if (!Tracing())
        return;
    const int error = errno;
    Note(call, done, PathOfDescriptor(fd), std::string());
    errno = error;
}

// Notes a call on names that was made, keeping its errno.
void NoteOnNames(FileCall call, bool done, const std::string& path, const std::string& target = std::string())
{
    if (path.empty() && target.empty())
        return;
    const int error = errno;
    Note(call, done, path, target);
    errno = error;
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
    }
    return "";
}

void StartFileCallTrace(const fs::path& dir, long crashAfter)
{
    std::lock_guard<std::mutex> lock(traceMutex);
    Trace& trace = TheTrace();
    trace.dir = fs::canonical(dir).string();
    trace.crashAfter = crashAfter;
    trace.calls.clear();
    trace.on = true;
}

std::vector<TracedCall> StopFileCallTrace()
{
    std::lock_guard<std::mutex> lock(traceMutex);
    Trace& trace = TheTrace();
    trace.on = false;
    return std::move(trace.calls);
}

std::string TraceAsText(const std::vector<TracedCall>& calls)
{
    std::string text;
    for (const TracedCall& call : calls)
        text += std::string(FileCallName(call.call)) + (call.done ? "\tdone\t" : "\tfailed\t") + call.path + "\t" +
                call.target + "\n";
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
        fields.resize(4);
        for (FileCall call : allCalls) {
            if (fields[0] == FileCallName(call))
                calls.push_back({call, fields[1] == "done", fields[2], fields[3]});
        }
    }
    return calls;
}

// The C library's functions, taken over for the whole program. Each passes
// the call on to the next definition (the sanitizer's or the C library's)
// and, during a trace, notes it afterwards.
extern "C" {

ssize_t write(int fd, const void* bytes, size_t count)
{
    static auto* const next = Next<ssize_t(int, const void*, size_t)>("write");
    const ssize_t result = next(fd, bytes, count);
    NoteOnDescriptor(FileCall::write, result >= 0, fd);
    return result;
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset)
{
    static auto* const next = Next<ssize_t(int, const void*, size_t, off_t)>("pwrite");
    const ssize_t result = next(fd, bytes, count, offset);
    NoteOnDescriptor(FileCall::write, result >= 0, fd);
    return result;
}

ssize_t pwrite64(int fd, const void* bytes, size_t count, off64_t offset)
{
    static auto* const next = Next<ssize_t(int, const void*, size_t, off64_t)>("pwrite64");
    const ssize_t result = next(fd, bytes, count, offset);
    NoteOnDescriptor(FileCall::write, result >= 0, fd);
    return result;
}

ssize_t writev(int fd, const struct iovec* pieces, int count)
{
    static auto* const next = Next<ssize_t(int, const struct iovec*, int)>("writev");
    const ssize_t result = next(fd, pieces, count);
    NoteOnDescriptor(FileCall::write, result >= 0, fd);
    return result;
}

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
    NoteOnDescriptor(FileCall::fsync, result >= 0, fd);
    return result;
}

int truncate(const char* path, off_t length) noexcept
{
    static auto* const next = Next<int(const char*, off_t)>("truncate");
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
    return renameat2(fromDirectory, from, toDirectory, to, 0);
}

int rename(const char* from, const char* to) noexcept
{
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, 0);
}

int linkat(int fromDirectory, const char* from, int toDirectory, const char* to, int flags) noexcept
{
    static auto* const next = Next<int(int, const char*, int, const char*, int)>("linkat");
    const bool tracing = Tracing();
    const std::string absoluteFrom = tracing ? AbsolutePath(fromDirectory, from) : std::string();
    const std::string absoluteTo = tracing ? AbsolutePath(toDirectory, to) : std::string();
    const int result = next(fromDirectory, from, toDirectory, to, flags);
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

}  // extern "C"
