/*
 * The shared machinery of the archive readers. Open opens the file read-only and leaves the
 * positioning and signature check to the derived initialize. The protected helpers bound every
 * header read to the work buffer and every seek to the file. Extract builds the unpacker's
 * argument vector and runs it through StartProgram.
 */
#include "Archive.h"

#include "FileOperations.h"
#include "StartProgram.h"
#include "UnpackerCommand.h"

#include <cerrno>
#include <cstring>
#include <vector>

// CFile gets its own buffer of FileBufferSize; headers go into the separate work buffer.
CArchive::CArchive() : CFile(FileBufferSize), m_buffer(new char[BufferSize])
{
}

CArchive::~CArchive() = default;

int CArchive::Open(const char* path)
{
    if (CFile::Open(path, CFile::readOnly) != 0)
        return 0;
    const int ready = initialize();
    // A failed check closes the file again, so a failed Open leaves nothing open.
    if (!ready)
        Close();
    return ready;
}

int CArchive::ReadNextItem(CArchiveItem&)
{
    return 0;
}

int CArchive::initialize()
{
    return 1;
}

bool CArchive::readHeader(long count)
{
    // A count above BufferSize would overrun the work buffer, and a short read counts as failure.
    return count >= 0 && count <= BufferSize && Read(m_buffer.get(), count) == count;
}

bool CArchive::skipTo(int64_t offset)
{
    if (offset >= Tell() && offset <= Length() && Seek(offset) == offset)
        return true;
    // Parking at the end makes the next header read fail, so a backward or outside offset ends the
    // walk instead of looping.
    Seek(Length());
    return false;
}

int64_t CArchive::offsetAfter(int64_t start, uint64_t length) const
{
    // Length is compared with the bytes left rather than added to start, so the sum cannot
    // overflow.
    if (start < 0 || start > Length() || length > static_cast<uint64_t>(Length() - start))
        return -1;
    return start + static_cast<int64_t>(length);
}

IString CArchive::nameAt(const char* text, long size)
{
    // With no NUL among the size bytes, all of them form the name.
    const void* end = std::memchr(text, '\0', static_cast<std::size_t>(size));
    const long length = end ? static_cast<const char*>(end) - text : size;
    return IString(text, static_cast<unsigned long>(length));
}

void CArchive::SetUnpacker(const char* command)
{
    m_unpacker = command ? command : "";
}

int CArchive::Extract(const char* fileName, const char* targetDir, int* exitCode, int background,
                      const std::function<bool()>& stopRequested)
{
    const IString archive = FileName();
    const IString target = targetDir ? targetDir : "";
    if (archive.length() == 0 || target.length() == 0)
        return EINVAL;
    const std::vector<IString> arguments =
        UnpackerCommand(m_unpacker, AbsolutePath(archive), fileName ? fileName : "");
    // Empty when the template holds no program or the member name is not safe.
    if (arguments.empty())
        return EINVAL;
    return StartProgram(arguments, target, exitCode, background, stopRequested);
}
