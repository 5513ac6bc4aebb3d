#include "Archive.h"

#include <cstring>

CArchive::CArchive() : CFile(FileBufferSize), m_buffer(new char[BufferSize])
{
}

CArchive::~CArchive() = default;

int CArchive::Open(const char* path)
{
    if (CFile::Open(path, CFile::readOnly) != 0)
        return 0;
    const int ready = initialize();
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
    return count >= 0 && count <= BufferSize && Read(m_buffer.get(), count) == count;
}

bool CArchive::skipTo(int64_t offset)
{
    if (offset >= Tell() && offset <= Length() && Seek(offset) == offset)
        return true;
    Seek(Length());
    return false;
}

IString CArchive::nameAt(const char* text, long size)
{
    const void* end = std::memchr(text, '\0', static_cast<std::size_t>(size));
    const long length = end ? static_cast<const char*>(end) - text : size;
    return IString(text, static_cast<unsigned long>(length));
}
