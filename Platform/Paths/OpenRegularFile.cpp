#include "OpenRegularFile.h"

#include "Descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

int OpenRegularFile(const char* path, int flags)
{
    // A write follows only the links no other account could have put where
    // they stand (WritePlace.h).
    if ((flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0) {
        errno = EINVAL;
        return -1;
    }
    // The name is looked at first without opening what it leads to: opening
    // a device can act on it, and a pipe waits.
    const Descriptor found(open(path, O_PATH | O_CLOEXEC | (flags & O_NOFOLLOW)));
    struct stat expected {};
    if (!found.isOpen() || fstat(found.get(), &expected) != 0)
        return -1;
    if (!S_ISREG(expected.st_mode)) {
        errno = S_ISDIR(expected.st_mode) ? EISDIR : S_ISLNK(expected.st_mode) ? ELOOP : ENXIO;
        return -1;
    }
    // The file is opened through the descriptor held, never by its name
    // again: another account may have put a pipe or a device there meanwhile.
    // Without /proc there is no such way, and the read fails.
    Descriptor opened(open(("/proc/self/fd/" + std::to_string(found.get())).c_str(),
                           (flags & ~O_NOFOLLOW) | O_CLOEXEC | O_NOCTTY));
    if (!opened.isOpen()) {
        if (errno == ENOENT)
            errno = ENOSYS;
        return -1;
    }
    // Whatever /proc gave must be the very file found.
    struct stat status {};
    if (fstat(opened.get(), &status) != 0)
        return -1;
    if (!S_ISREG(status.st_mode) || status.st_dev != expected.st_dev || status.st_ino != expected.st_ino) {
        errno = ENXIO;
        return -1;
    }
    return opened.release();
}
