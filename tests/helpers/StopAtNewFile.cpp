// Preloaded into a program (LD_PRELOAD), this library stops the process
// (SIGSTOP) right after it has made a new file (the first openat with
// O_CREAT and O_EXCL that succeeds), and, when VESK_STOP_AT_LENGTH names a
// length, once more right after a pwrite through that descriptor has made
// the file that long. Its parent, waiting for the stop, can then do to the
// file what another process could at that very step, and let the program go
// on (SIGCONT). Every call is passed on unchanged.

#include "NextCall.h"

#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int madeFile = -1;
bool stoppedAtLength = false;

int AfterOpen(int fd, int flags)
{
    if (fd >= 0 && madeFile < 0 && (flags & O_CREAT) && (flags & O_EXCL)) {
        madeFile = fd;
        raise(SIGSTOP);
    }
    return fd;
}

ssize_t AfterWrite(ssize_t written, int fd)
{
    const char* length = std::getenv("VESK_STOP_AT_LENGTH");
    struct stat status;
    if (written > 0 && fd == madeFile && !stoppedAtLength && length && fstat(fd, &status) == 0
        && status.st_size >= std::atoll(length)) {
        stoppedAtLength = true;
        raise(SIGSTOP);
    }
    return written;
}

}  // namespace

extern "C" {

int openat(int directory, const char* path, int flags, ...)
{
    static auto* const next = Next<int(int, const char*, int, ...)>("openat");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return AfterOpen(next(directory, path, flags, mode), flags);
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset)
{
    static auto* const next = Next<ssize_t(int, const void*, size_t, off_t)>("pwrite");
    return AfterWrite(next(fd, bytes, count, offset), fd);
}

}  // extern "C"
