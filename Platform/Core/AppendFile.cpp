#include "AppendFile.h"

#include "AdvisoryLock.h"
#include "FileStatus.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// A file that is deleted and made again each time we lock it.
constexpr int reopenAttempts = 20;

// Takes from others what the mode of a file of ours gave them; a file of
// another owner keeps its mode.
void KeepFromOthers(int fd)
{
    struct stat info;
    if (fstat(fd, &info) == 0 && (info.st_mode & S_IRWXO) != 0 && info.st_uid == geteuid())
        fchmod(fd, info.st_mode & 07770);
}

// Whether count bytes added to a file of length bytes would pass the
// process's file-size limit, where the write would stop short anywhere in a
// line.
bool PassesSizeLimit(long length, unsigned long count)
{
    struct rlimit limit;
    return getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
           static_cast<rlim_t>(length) + count > limit.rlim_cur;
}

}  // namespace

bool KillMayHaveCutAt(long fileLength)
{
    const long pageSize = sysconf(_SC_PAGESIZE);
    return fileLength > 0 && pageSize > 0 && fileLength % pageSize == 0;
}

AppendFile::~AppendFile()
{
    close();
}

bool AppendFile::open(const IString& path, IFilePermissions permissions)
{
    close();
    m_path = path;
    m_permissions = permissions;
    m_created = false;
    m_directorySynced = false;
    // Only a regular file is opened: a link another account planted at the
    // name would lead our lines into another file, a pipe hand them to
    // whoever reads it.
    if (!m_place.resolve(path))
        return false;
    const int flags = O_RDWR | O_APPEND;
    for (int attempt = 0; attempt < reopenAttempts; ++attempt) {
        m_fd = OpenFileIn(m_place.folder(), m_place.name(), flags, permissions);
        if (m_fd >= 0 || errno != ENOENT)
            break;
        m_fd = OpenFileIn(m_place.folder(), m_place.name(), flags | O_CREAT | O_EXCL, permissions);
        if (m_fd >= 0) {
            m_created = true;
            break;
        }
        if (errno != EEXIST)
            break;
    }
    if (m_fd >= 0 && permissions == IFilePermissions::noOthers)
        KeepFromOthers(m_fd);
    m_lockedLength = length();
    return m_fd >= 0;
}

bool AppendFile::lock()
{
    for (int attempt = 0; attempt < reopenAttempts && m_fd >= 0; ++attempt) {
        if (!LockExclusively(m_fd))
            return false;
        if (refersToPath()) {
            m_lockedLength = length();
            return true;
        }
        // A mailer deleted the file after reading it, or another program
        // put a new one in its place: lines added now would be lost.
        if (!open(m_path, m_permissions))
            return false;
    }
    return false;
}

void AppendFile::unlock()
{
    if (m_fd >= 0)
        flock(m_fd, LOCK_UN);
}

bool AppendFile::read(IString& content) const
{
    std::string bytes(static_cast<std::size_t>(length()), '\0');
    std::size_t done = 0;
    while (m_fd >= 0 && done < bytes.size()) {
        const ssize_t n = pread(m_fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    content = IString(bytes.data(), bytes.size());
    return m_fd >= 0;
}

bool AppendFile::append(const IString& bytes)
{
    if (m_fd < 0)
        return false;
    if (bytes.length() == 0)
        return true;
    const long before = length();
    // A kill before the cut-back would leave a line cut where no kill of
    // ours cuts one, which the next writer takes for another program's.
    if (PassesSizeLimit(before, bytes.length())) {
        errno = EFBIG;
        return false;
    }
    ssize_t written;
    do
        written = write(m_fd, static_cast<const char*>(bytes), bytes.length());
    while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(bytes.length()) && fdatasync(m_fd) == 0) {
        // A file we made is lost in a power cut until its directory is synced.
        if (m_created && !m_directorySynced)
            m_directorySynced = fsync(m_place.folder()) == 0;
        return true;
    }
    const int error = written < 0 || written == static_cast<ssize_t>(bytes.length()) ? errno : ENOSPC;
    // Lines cut short would pass for whole ones.
    if (ftruncate(m_fd, before) == 0)
        errno = error;
    return false;
}

bool AppendFile::appendLines(const IString& lines)
{
    if (m_fd < 0)
        return false;
    // A cut line that begins lines is shorter than they are: the end of the
    // file of their length holds it whole when it is one.
    const long fileLength = length();
    const long count = std::min(fileLength, static_cast<long>(lines.length()));
    std::string end(static_cast<std::size_t>(count), '\0');
    if (pread(m_fd, end.data(), end.size(), fileLength - count) != count)
        return false;
    const std::size_t lineFeed = end.rfind('\n');
    const std::string cutLine = lineFeed == std::string::npos ? end : end.substr(lineFeed + 1);
    if (cutLine.empty())
        return append(lines);
    const bool wholeCutLine = lineFeed != std::string::npos || count == fileLength;
    if (KillMayHaveCutAt(fileLength) && wholeCutLine && std::string_view(lines, lines.length()).starts_with(cutLine))
        return append(lines.subString(cutLine.size() + 1));
    // A CR whose LF was cut off needs only the LF.
    return append(IString(cutLine.back() == '\r' ? "\n" : "\r\n") + lines);
}

bool AppendFile::takeBack()
{
    if (m_fd < 0)
        return false;
    if (m_created && placeNamesOpenFile())
        return unlinkat(m_place.folder(), m_place.name(), 0) == 0;
    return ftruncate(m_fd, m_lockedLength) == 0;
}

bool AppendFile::close()
{
    if (m_fd < 0)
        return true;
    const int result = ::close(std::exchange(m_fd, -1));
    return result == 0 || errno == EINTR;
}

bool AppendFile::othersMayRead() const
{
    struct stat info;
    return m_fd >= 0 && fstat(m_fd, &info) == 0 && (info.st_mode & S_IROTH) != 0;
}

long AppendFile::length() const
{
    struct stat info;
    if (m_fd < 0 || fstat(m_fd, &info) != 0)
        return 0;
    return info.st_size;
}

bool AppendFile::refersToPath() const
{
    return NamesOpenFile(m_path, m_fd);
}

bool AppendFile::placeNamesOpenFile() const
{
    struct stat open;
    struct stat named;
    return m_fd >= 0 && fstat(m_fd, &open) == 0
           && fstatat(m_place.folder(), m_place.name(), &named, AT_SYMLINK_NOFOLLOW) == 0
           && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}
