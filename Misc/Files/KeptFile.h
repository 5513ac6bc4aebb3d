#pragma once
// CKeptFile: a file that lookups read again and again (the nodelist indexes and
// data, the local file index). It stays open between lookups and keeps the pages
// read from it; both are given up as soon as the path leads to another file or the
// file's size or times have changed, so every lookup sees the file as it is now
// without reopening or rereading an unchanged one. Others are denied writing only
// while a lookup holds the file.

#include "FileHandle.h"
#include "FileStatus.h"
#include "IString.h"

#include <cstddef>
#include <memory>
#include <unordered_map>

class CKeptFile {
public:
    static constexpr long defaultPageSize = 4096;
    static constexpr std::size_t defaultMaxPages = 256;

    explicit CKeptFile(long pageSize = defaultPageSize, std::size_t maxPages = defaultMaxPages);
    ~CKeptFile();
    CKeptFile(const CKeptFile&) = delete;
    CKeptFile& operator=(const CKeptFile&) = delete;

    // Holds the file at path for one lookup: opens it, or keeps the open one when
    // it is still the same, and denies writing to others until the hold ends.
    class Hold {
    public:
        Hold(CKeptFile& file, const IString& path) : m_file(file), m_held(file.acquire(path)) {}
        ~Hold()
        {
            if (m_held)
                m_file.release();
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        // False when the file cannot be opened or one of our programs writes it.
        explicit operator bool() const { return m_held; }

    private:
        CKeptFile& m_file;
        bool m_held;
    };

    // Reads up to count bytes at offset; the number read, fewer only at the end
    // of the file. 0 when no file is held.
    long ReadAt(long offset, void* data, long count);
    long Length() const { return m_length; }
    // Why the last hold could not open the file: the errno of the open, ENOENT
    // when nothing is at the path; 0 after a hold that opened or kept the file
    // or found one of our programs writing it.
    int Error() const { return m_error; }
    // Counts the opens: whatever a caller derived from the content is current as
    // long as this number stays the same.
    unsigned long Generation() const { return m_generation; }

private:
    bool acquire(const IString& path);
    void release();
    // The page with that number, read when it is not kept; null when it cannot be read.
    const char* page(long number);

    long m_pageSize;
    std::size_t m_maxPages;
    FileHandle m_handle;
    IString m_path;
    IFileVersion m_version;
    long m_length = 0;
    unsigned long m_generation = 0;
    int m_error = 0;
    std::unordered_map<long, std::unique_ptr<char[]>> m_pages;
};
