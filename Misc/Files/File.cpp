/*
 * Buffered file with one window buffer over an open handle, read and written at explicit offsets.
 * m_bufferStart is the file offset of the buffer, m_valid is how many bytes it holds, and
 * m_position is the cursor within it. moveBuffer empties the buffer at a new offset and readBuffer
 * fills it there. Read, Gets and Seek move the cursor through the buffer, and Write goes straight
 * to the file while keeping the buffer in step. m_length tracks the file size and bounds every
 * read.
 */
#include "File.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

FileHandle::Access AccessOf(int mode)
{
    // readOnly takes precedence over writeOnly, and neither gives readWrite.
    if (mode & CFile::readOnly)
        return FileHandle::Access::read;
    if (mode & CFile::writeOnly)
        return FileHandle::Access::write;
    return FileHandle::Access::readWrite;
}

FileHandle::Share ShareOf(int mode)
{
    bool noReaders = mode & CFile::denyRead;
    bool noWriters = mode & CFile::denyWrite;
    if (noReaders && noWriters)
        return FileHandle::Share::denyReadWrite;
    if (noReaders)
        return FileHandle::Share::denyRead;
    if (noWriters)
        return FileHandle::Share::denyWrite;
    return FileHandle::Share::denyNone;
}

// Appends the bytes of a piece of a line to line, which holds stored bytes,
// leaving out CRs and whatever lies beyond size - 1 bytes; returns the bytes
// line holds then.
int StoreLineBytes(const char* from, long length, char* line, int stored, int size)
{
    // The loop stops once size - 1 bytes are stored, leaving room for the NUL. For example,
    // "ab\rc" with size 10 stores "abc", giving 3.
    while (length > 0 && stored < size - 1) {
        const auto* cr = static_cast<const char*>(std::memchr(from, '\r', length));
        const long run = std::min(cr ? cr - from : length, static_cast<long>(size - 1 - stored));
        std::memcpy(line + stored, from, run);
        stored += static_cast<int>(run);
        from += run;
        length -= run;
        // The run ended at a CR, which is skipped.
        if (length > 0 && *from == '\r') {
            ++from;
            --length;
        }
    }
    return stored;
}

}  // namespace

// A size of 0 or less is raised to 1 byte.
CFile::CFile(long bufferSize)
    : m_buffer(new char[static_cast<size_t>(std::max(bufferSize, 1L))]),
      m_bufferSize(std::max(bufferSize, 1L))
{
}

CFile::~CFile()
{
    Close();
}

int CFile::Open(const char* name, int mode, IFilePermissions permissions)
{
    if (!name)
        return 1;
    FileHandle handle;
    // createNew takes precedence over create; with neither flag set, the file must already exist.
    FileHandle::Action action = (mode & createNew) ? FileHandle::Action::createNew
                                : (mode & create) ? FileHandle::Action::createOrTruncate
                                                  : FileHandle::Action::openExisting;
    // A failed open returns 1 and leaves the current handle, name and buffer as they were, because
    // the new handle is only moved in on success.
    if (!handle.open(name, AccessOf(mode), action, ShareOf(mode), permissions))
        return 1;
    m_handle = std::move(handle);
    m_fileName = name;
    m_length = m_handle.size();
    moveBuffer(0);
    return 0;
}

int CFile::Close()
{
    if (!m_handle.isOpen())
        return 0;
    // The length and buffer are reset even when closing fails, which returns -1.
    bool closed = m_handle.close();
    m_length = 0;
    moveBuffer(0);
    return closed ? 0 : -1;
}

long CFile::Seek(long offset)
{
    // An offset before the start or past the end leaves the position unchanged and returns it.
    if (offset < 0 || offset > m_length)
        return Tell();
    // A target inside what the buffer holds needs no new read.
    if (offset >= m_bufferStart && offset <= m_bufferStart + m_valid) {
        m_position = offset - m_bufferStart;
        return offset;
    }
    // The buffer is empty at the new offset, so the next read fills it from there.
    moveBuffer(offset);
    return m_bufferStart;
}

long CFile::Read(void* data, long count)
{
    if (!m_handle.isOpen() || !data)
        return 0;
    char* out = static_cast<char*>(data);
    long copied = 0;
    while (copied < count) {
        if (m_position >= m_valid) {
            // The offset just past what the buffer holds, where reading continues.
            const long start = m_bufferStart + m_valid;
            if (count - copied >= m_bufferSize) {
                // A buffer's worth or more goes straight to the caller, without a copy.
                const long wanted = std::min(m_length - start, count - copied);
                const long got = wanted > 0 ? m_handle.readAt(start, out + copied, wanted) : 0;
                moveBuffer(start + std::max(got, 0L));
                if (got <= 0)
                    break;
                copied += got;
                continue;
            }
            moveBuffer(start);
            // A buffer that fills with 0 bytes means end of file, and Read returns the short
            // count.
            if (readBuffer() == 0)
                break;
        }
        long n = std::min(m_valid - m_position, count - copied);
        std::memcpy(out + copied, m_buffer.get() + m_position, static_cast<size_t>(n));
        m_position += n;
        copied += n;
    }
    return copied;
}

long CFile::Write(const void* data, long count)
{
    if (!m_handle.isOpen() || !data || count <= 0)
        return 0;
    long start = Tell();
    // Bytes are written at the current position, and m_length grows when they run past the old
    // end.
    long written = m_handle.writeAt(start, data, count);
    long end = start + written;
    m_length = std::max(m_length, end);
    // Keep the buffer in step with the file: the written bytes join it when
    // they fit behind the position, otherwise reading starts afresh there.
    if (end <= m_bufferStart + m_bufferSize) {
        // The bytes are copied over the buffer at the cursor, and m_valid grows if the write
        // extends past what the buffer held.
        std::memcpy(m_buffer.get() + m_position, data, static_cast<size_t>(written));
        m_position += written;
        m_valid = std::max(m_valid, m_position);
    } else {
        moveBuffer(end);
    }
    return written;
}

int CFile::Gets(char* line, int size)
{
    int stored = 0;
    long consumed = 0;
    if (m_handle.isOpen() && !Eof()) {
        for (;;) {
            if (m_position >= m_valid) {
                // An exhausted buffer moves on to the bytes just after it.
                moveBuffer(m_bufferStart + m_valid);
                if (readBuffer() == 0)
                    break;
            }
            // The rest of the line, or of the buffer when the line goes on.
            const char* from = m_buffer.get() + m_position;
            const auto* newline = static_cast<const char*>(std::memchr(from, '\n', m_valid - m_position));
            const long length = newline ? newline - from : m_valid - m_position;
            // Bytes beyond size - 1 are dropped from line but still consumed, so the next call
            // starts on the next line.
            stored = StoreLineBytes(from, length, line, stored, size);
            m_position += length;
            consumed += length;
            if (newline) {
                // The LF ends the line; it is consumed but not stored.
                ++m_position;
                ++consumed;
                break;
            }
        }
    }
    // With a size of 0 nothing is written to line.
    if (size > 0)
        line[stored] = '\0';
    // The count is of bytes consumed from the file, including CRs and the LF, capped at INT_MAX. A
    // result of 0 means nothing was left.
    return static_cast<int>(std::min(consumed, static_cast<long>(INT_MAX)));
}

int CFile::Puts(const char* text)
{
    return text ? static_cast<int>(Write(text, static_cast<long>(std::strlen(text)))) : 0;
}

int CFile::WriteLn(const char* text)
{
    int count = Puts(text);
    // The count includes the two CRLF bytes.
    return count + static_cast<int>(Write("\r\n", 2));
}

int CFile::PutChar(int c)
{
    // Only the low byte of c is written.
    char byte = static_cast<char>(c);
    return static_cast<int>(Write(&byte, 1));
}

void CFile::moveBuffer(long start)
{
    m_bufferStart = start;
    m_valid = 0;
    m_position = 0;
}

long CFile::readBuffer()
{
    // A buffer's worth at most, and never past m_length. At or beyond the end nothing is read and
    // the buffer stays empty.
    long wanted = std::min(m_length - m_bufferStart, m_bufferSize);
    m_valid = wanted > 0 ? m_handle.readAt(m_bufferStart, m_buffer.get(), wanted) : 0;
    return m_valid;
}
