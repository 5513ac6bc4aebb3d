#pragma once
// C_File: a buffered binary file over the system's file descriptors, with
// text-line helpers. The buffer is a window on the file from an offset on;
// every Write reaches the file before it returns. Failures show only in the
// results: -1 from Open and Close, short counts from Read and Write, and a
// Seek result other than the offset asked for. No exception is thrown.

#include "C_Base.h"

#include <memory>

class C_File : public C_Base {
public:
    // Open flags.
    static constexpr int createFile = 0x01;        // create, or truncate an existing file
    static constexpr int noReadPermission = 0x02;  // for a file that is created
    static constexpr int noWritePermission = 0x04; // for a file that is created
    static constexpr int readOnly = 0x08;
    static constexpr int writeOnly = 0x10;         // when readOnly is clear; neither: read and write

    // A closed file with a buffer of bufferSize bytes (at least 1).
    explicit C_File(long bufferSize);
    ~C_File() override;
    C_File(const C_File&) = delete;
    C_File& operator=(const C_File&) = delete;

    // Closes a file that is open first. 0 on success, -1 on failure.
    int Open(const char* path, int flags);
    // Writes back what is pending and closes; -1 when that failed, 0 otherwise
    // (also when nothing is open).
    int Close();

    // Moves the window to offset, unless that lies beyond the end of the
    // file; a negative offset moves nothing. Gives the window's offset.
    long Seek(long offset);
    // Up to n bytes from the current position; 0 at the end or when closed.
    long Read(void* dst, long n);
    long Write(const void* src, long n);
    // Reads one line up to LF or the end of the file into dst: CR bytes are
    // dropped, at most max - 1 bytes are kept (the rest of a longer line is
    // skipped) and a NUL follows. Gives the bytes consumed, line end
    // included; 0 with an empty text at the end of the file.
    long Gets(char* dst, int max);
    long Puts(const char* s);
    // The text and CR LF.
    long WriteLn(const char* s);
    int PutChar(int c);

private:
    bool readBuffer();
    bool writeBuffer();
    void moveWindow(long offset);
    bool nextWindow();
    int nextByte();

    int m_handle = -1;
    int m_dirty = 0;
    std::unique_ptr<char[]> m_buffer;
    long m_bufferSize;
    long m_valid = 0;      // bytes of the window that hold file data
    long m_position = 0;   // current position inside the window
    long m_offset = 0;     // file offset of the window's first byte
    long m_fileSize = 0;   // as far as this object knows
};
