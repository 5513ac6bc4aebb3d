#pragma once
// CFile: the buffered file every library reads and writes its files through.
// Reads go through one buffer of the creator's size; writes go straight
// through to the file, so whatever Write accepted is in the file when it
// returns and another reader sees it at once. Offsets and counts are 64-bit.

#include "FileHandle.h"

#include <memory>
#include <string>

class CFile {
public:
    // Open modes, added together.
    static constexpr int normal = 0;        // read and write an existing file, shared with all
    static constexpr int denyRead = 1;      // others may not read it while it is open
    static constexpr int denyWrite = 2;     // others may not write it while it is open
    static constexpr int readOnly = 4;      // read access only (wins over writeOnly)
    static constexpr int writeOnly = 8;     // write access only
    static constexpr int create = 0x10;     // create a missing file, empty an existing one
    static constexpr int createNew = 0x20;  // create a file that must not exist yet (wins over create)

    // The buffer holds bufferSize bytes (at least one); the file starts closed.
    explicit CFile(long bufferSize);
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // 0 when the file is open, 1 when it cannot be opened (missing without
    // `create`, present with `createNew`, no regular file, a link at the
    // name, no access, or held by another open's sharing mode). A pipe at the
    // name is never waited for. Files that hold secrets ask for IFilePermissions::ownerOnly,
    // which also closes an existing file to others when it is opened for
    // writing. A successful open replaces a file still open in this object.
    int Open(const char* name, int mode, IFilePermissions permissions = IFilePermissions::standard);
    // 0, or -1 when the system reported an error on closing. A closed file
    // stays closed and gives 0.
    int Close();

    // Moves to an absolute offset not beyond Length() and returns it; any
    // other offset changes nothing and returns the unchanged position, so a
    // result different from the offset asked for means failure.
    long Seek(long offset);
    // The number of bytes copied into data: fewer than count at the end of
    // the file, 0 when closed.
    long Read(void* data, long count);
    // The number of bytes that reached the file: fewer than count when the
    // system refused some (a full disk, a file without write access).
    long Write(const void* data, long count);

    // Reads one line: LF ends it and is not stored, CR is dropped wherever it
    // stands, at most size - 1 bytes are stored and the rest of a longer line
    // is skipped; the line is NUL-terminated. Returns the bytes consumed, line
    // end included (so an empty line gives 1 or 2), and 0 at the end of the
    // file, where the line is empty.
    int Gets(char* line, int size);
    // The text without a line end; the bytes written.
    int Puts(const char* text);
    // The text followed by CR LF; the bytes written, line end included.
    int WriteLn(const char* text);
    // The low byte of c; the bytes written.
    int PutChar(int c);

    // The name given to the last successful Open.
    const char* FileName() const { return m_fileName.c_str(); }
    // The file length as this object knows it: taken at Open, raised by writes.
    long Length() const { return m_length; }
    long Tell() const { return m_bufferStart + m_position; }
    bool Eof() const { return Tell() >= Length(); }

private:
    // Moves the buffer to start at an offset, empty.
    void moveBuffer(long start);
    // Fills the buffer from its start offset; the number of bytes read.
    long readBuffer();

    std::string m_fileName;
    FileHandle m_handle;
    std::unique_ptr<char[]> m_buffer;
    long m_bufferSize;
    long m_bufferStart = 0;   // file offset of the buffer's first byte
    long m_valid = 0;         // bytes of the buffer that hold file content
    long m_position = 0;      // index of the next byte in the buffer
    long m_length = 0;
};
