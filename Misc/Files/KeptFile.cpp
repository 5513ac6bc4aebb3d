#include "KeptFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

CKeptFile::CKeptFile(long pageSize, std::size_t maxPages)
    : m_pageSize(std::max(pageSize, 1L)), m_maxPages(std::max<std::size_t>(maxPages, 1))
{
}

CKeptFile::~CKeptFile() = default;

namespace {

// What keeps the file at path from being opened for reading, as the open
// itself tells it; 0 when it opens after all.
int OpenError(const IString& path)
{
    FileHandle probe;
    return probe.open(path, FileHandle::Access::read, FileHandle::Action::openExisting, FileHandle::Share::denyNone)
               ? 0
               : errno;
}

}  // namespace

bool CKeptFile::acquire(const IString& path)
{
    m_error = 0;
    IFileVersion now;
    if (!QueryFileVersion(path, now)) {
        m_handle.close();
        m_error = OpenError(path);
        return false;
    }
    if (!m_handle.isOpen() || path != m_path || now != m_version) {
        m_handle.close();
        m_pages.clear();
        m_length = 0;
        ++m_generation;
        // The version is taken before the open: a file replaced in between
        // shows as changed at the next lookup and is opened again then.
        if (!m_handle.open(path, FileHandle::Access::read, FileHandle::Action::openExisting,
                           FileHandle::Share::denyNone)) {
            m_error = errno;
            return false;
        }
        m_path = path;
        m_version = now;
        m_length = static_cast<long>(now.size);
    }
    return m_handle.share(FileHandle::Share::denyWrite);
}

void CKeptFile::release()
{
    m_handle.share(FileHandle::Share::denyNone);
}

long CKeptFile::ReadAt(long offset, void* data, long count)
{
    if (!m_handle.isOpen() || offset < 0 || count <= 0 || offset >= m_length)
        return 0;
    count = std::min(count, m_length - offset);
    char* out = static_cast<char*>(data);
    long done = 0;
    while (done < count) {
        const long at = offset + done;
        const char* kept = page(at / m_pageSize);
        if (!kept)
            break;
        const long inPage = at % m_pageSize;
        const long n = std::min(count - done, m_pageSize - inPage);
        std::memcpy(out + done, kept + inPage, static_cast<std::size_t>(n));
        done += n;
    }
    return done;
}

const char* CKeptFile::page(long number)
{
    if (auto found = m_pages.find(number); found != m_pages.end())
        return found->second.get();
    const long start = number * m_pageSize;
    const long wanted = std::min(m_pageSize, m_length - start);
    auto bytes = std::make_unique<char[]>(static_cast<std::size_t>(m_pageSize));
    // A file cut short since it was opened: what is gone cannot be read.
    if (m_handle.readAt(start, bytes.get(), wanted) != wanted)
        return nullptr;
    if (m_pages.size() >= m_maxPages)
        m_pages.clear();
    return m_pages.emplace(number, std::move(bytes)).first->second.get();
}
