#include "C_File.h"

#include "OpenRegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t readPermission = S_IRUSR | S_IRGRP | S_IROTH;
constexpr mode_t writePermission = S_IWUSR | S_IWGRP | S_IWOTH;

} // namespace

// A window of no bytes could never move on through the file.
C_File::C_File(long bufferSize)
    : m_bufferSize(std::max(bufferSize, 1L))
{
    m_buffer = std::make_unique<char[]>(m_bufferSize);
}

C_File::~C_File()
{
    Close();
}

// Files are always binary here: Linux has no text mode that would translate
// line ends. A file created without write permission can still be written
// through the descriptor that created it.
int C_File::Open(const char* path, int flags)
{
    Close();
    if (!path)
        return -1;
    int access = flags & readOnly ? O_RDONLY : flags & writeOnly ? O_WRONLY : O_RDWR;
    if (flags & createFile)
        access |= O_CREAT | O_TRUNC;
    mode_t mode = (flags & noReadPermission ? 0 : readPermission) | (flags & noWritePermission ? 0 : writePermission);
    // A read by name opens only a regular file: a pipe that another account
    // put there would keep it waiting, and a device is never opened.
    int handle = access == O_RDONLY ? OpenRegularFile(path, access) : ::open(path, access | O_CLOEXEC, mode);
    if (handle < 0)
        return -1;
    off_t size = ::lseek(handle, 0, SEEK_END);
    if (size < 0) {
        ::close(handle);
        return -1;
    }
    m_handle = handle;
    m_fileSize = size;
    m_dirty = 0;
    moveWindow(0);
    return 0;
}

int C_File::Close()
{
    if (m_handle < 0)
        return 0;
    int result = 0;
    if (m_dirty && !writeBuffer())
        result = -1;
    if (::close(m_handle) != 0)
        result = -1;
    m_handle = -1;
    m_dirty = 0;
    m_fileSize = 0;
    moveWindow(0);
    return result;
}

long C_File::Seek(long offset)
{
    if (m_handle < 0 || offset < 0)
        return m_offset;
    if (m_dirty)
        writeBuffer();
    if (offset <= m_fileSize)
        moveWindow(offset);
    return m_offset;
}

long C_File::Read(void* dst, long n)
{
    if (m_handle < 0 || n <= 0)
        return 0;
    char* out = static_cast<char*>(dst);
    long copied = 0;
    for (;;) {
        long take = std::min(m_valid - m_position, n - copied);
        std::memcpy(out + copied, m_buffer.get() + m_position, take);
        m_position += take;
        copied += take;
        if (copied == n || !nextWindow())
            return copied;
    }
}

long C_File::Write(const void* src, long n)
{
    if (m_handle < 0 || n <= 0)
        return 0;
    const char* in = static_cast<const char*>(src);
    long written = 0;
    for (;;) {
        long take = std::min(m_bufferSize - m_position, n - written);
        std::memcpy(m_buffer.get() + m_position, in + written, take);
        m_position += take;
        m_valid = std::max(m_valid, m_position);
        m_dirty = 1;
        if (!writeBuffer())
            return written;
        written += take;
        if (written == n)
            return written;
        long next = m_offset + m_bufferSize;
        if (next > m_fileSize)
            return written;
        moveWindow(next);
    }
}

long C_File::Gets(char* dst, int max)
{
    long stored = 0;
    long consumed = 0;
    for (int c; (c = nextByte()) >= 0;) {
        ++consumed;
        if (c == '\n')
            break;
        if (c != '\r' && stored < max - 1)
            dst[stored++] = char(c);
    }
    if (max > 0)
        dst[stored] = '\0';
    return consumed;
}

long C_File::Puts(const char* s)
{
    return s ? Write(s, long(std::strlen(s))) : 0;
}

long C_File::WriteLn(const char* s)
{
    long written = Puts(s);
    return written + Write("\r\n", 2);
}

int C_File::PutChar(int c)
{
    char byte = char(c);
    return int(Write(&byte, 1));
}

// Fills the window from the file at its offset: as many bytes as fit and the
// file holds from there.
bool C_File::readBuffer()
{
    m_valid = 0;
    if (::lseek(m_handle, m_offset, SEEK_SET) != m_offset)
        return false;
    long wanted = std::min(m_bufferSize, m_fileSize - m_offset);
    long got = 0;
    while (got < wanted) {
        ssize_t n = ::read(m_handle, m_buffer.get() + got, wanted - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += n;
    }
    m_valid = got;
    return true;
}

bool C_File::writeBuffer()
{
    if (::lseek(m_handle, m_offset, SEEK_SET) != m_offset)
        return false;
    long done = 0;
    while (done < m_valid) {
        ssize_t n = ::write(m_handle, m_buffer.get() + done, m_valid - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    m_fileSize = std::max(m_fileSize, m_offset + m_valid);
    m_dirty = 0;
    return true;
}

// An empty window at offset; bytes that could not be written back are given
// up here, their Write having reported the short count.
void C_File::moveWindow(long offset)
{
    m_offset = offset;
    m_valid = 0;
    m_position = 0;
    m_dirty = 0;
}

// Moves the window on behind its valid bytes and refills it; false when that
// lies beyond the end of the file or no bytes come.
bool C_File::nextWindow()
{
    if (m_dirty)
        writeBuffer();
    long next = m_offset + m_valid;
    if (next > m_fileSize)
        return false;
    moveWindow(next);
    readBuffer();
    return m_valid > 0;
}

int C_File::nextByte()
{
    if (m_handle < 0 || (m_position >= m_valid && !nextWindow()))
        return -1;
    return static_cast<unsigned char>(m_buffer[m_position++]);
}
