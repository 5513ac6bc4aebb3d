/*
 * Repeats pread or pwrite until all n bytes have moved, advancing the buffer and the offset by
 * each partial count and retrying when a signal interrupts.
 */
#include "WholeAt.h"

#include <cerrno>
#include <unistd.h>

bool ReadWholeAt(int fd, off_t offset, void* bytes, size_t n)
{
    auto* at = static_cast<char*>(bytes);
    while (n > 0) {
        const ssize_t got = ::pread(fd, at, n, offset);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero from pread is the file's end; zero from pwrite also fails, so the loop never spins.
        if (got <= 0)
            return false;
        at += got;
        offset += got;
        n -= size_t(got);
    }
    return true;
}

bool WriteWholeAt(int fd, off_t offset, const void* bytes, size_t n)
{
    auto* at = static_cast<const char*>(bytes);
    while (n > 0) {
        const ssize_t put = ::pwrite(fd, at, n, offset);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        at += put;
        offset += put;
        n -= size_t(put);
    }
    return true;
}
