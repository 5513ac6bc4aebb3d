#pragma once
// The base of the archive directory readers: opens an archive through the buffered
// file and hands out its members one by one, and unpacks single members through the
// configured unpacker. A plain CArchive opens any readable file and lists nothing; the
// readers for the archive kinds derive from it.

#include "ArchiveItem.h"
#include "File.h"

#include <cstdint>
#include <functional>
#include <memory>

class CArchive : public CFile {
public:
    static constexpr long FileBufferSize = 32768;
    // Size of the work buffer that headers and names are read into.
    static constexpr long BufferSize = 16384;

    CArchive();
    ~CArchive() override;
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    // Opens the archive for reading (others may still read and write it) and checks
    // its signature; non-zero when it is ready to be listed.
    int Open(const char* path);
    // Fills `item` with the next member and returns non-zero, or returns 0 when no
    // member follows or the next header is damaged or cut off.
    virtual int ReadNextItem(CArchiveItem& item);

    // The unpacker command template, as UnpackerCommand reads it.
    void SetUnpacker(const char* command);
    // Unpacks one member of the archive given to the last Open into targetDir by
    // running the unpacker there (the caller's current directory stays as it is), in
    // the background when `background` is non-zero. The template is split into words
    // before the placeholders are replaced, so each value stays one argument; the
    // archive reaches the unpacker as an absolute path, the target as ".": the
    // unpacker runs inside the directory targetDir names when it starts (give a held
    // directory's descriptor path, and no swap of its name can redirect the writes).
    // Returns StartProgram's result: 0 when the unpacker ran and ended, its exit code
    // then stored through exitCode; ECANCELED when stopRequested said so before (the
    // unpacker is then ended). Returns EINVAL without running anything when there is
    // no template, no archive or no target directory, or when the member name is not
    // safe (IsSafeMemberName: a name from a remote archive must not become an option
    // or a list file or reach outside the target directory). A target directory that
    // cannot be entered fails inside StartProgram.
    int Extract(const char* fileName, const char* targetDir, int* exitCode, int background,
                const std::function<bool()>& stopRequested = {});

protected:
    // Positions the reader at the first member and checks the signature.
    virtual int initialize();

    char* buffer() { return m_buffer.get(); }
    // Reads exactly `count` bytes at the current position into the work buffer.
    bool readHeader(long count);
    // Moves to `offset`, which must lie forwards of the current position and inside the
    // file; otherwise moves to the end of the file, so the walk ends there.
    bool skipTo(int64_t offset);
    // The offset `length` bytes after `start`, or -1 when it would lie beyond the end of
    // the file; exact for any start and length a header can give.
    int64_t offsetAfter(int64_t start, uint64_t length) const;
    // The NUL-terminated text of at most `size` bytes at `text`.
    static IString nameAt(const char* text, long size);

private:
    std::unique_ptr<char[]> m_buffer;
    IString m_unpacker;
};
