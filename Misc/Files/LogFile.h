#pragma once
// CLogFile: the request log, a text file that grows at its end. Every line is
// indented by two blanks and ends in CR LF. A log that cannot be opened takes
// nothing and says so through the results.
//
// The lines of one request reach the log together: they are collected and
// appended in one write by Commit (or when the log is closed), so that a full
// disk never leaves a cut line. A log ending in a cut line gets the new lines
// on a fresh one, or completed when it is their own beginning that a kill cut
// short (AppendFile::appendLines).

#include "AppendFile.h"
#include "IString.h"

class CLogFile {
public:
    // Opens name for appending, creating it when missing.
    explicit CLogFile(const char* name);
    // Commits the lines still pending.
    virtual ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // Adds two blanks, text and CR LF to the pending lines; 1 when the log is
    // open, 0 when it takes nothing.
    int AddLine(const char* text);
    // Adds an empty line (CR LF alone); results as AddLine.
    int EndSection();
    // Appends the pending lines in one write. 1 when they reached the log (or
    // none were pending); 0 when the log is not open or refused them, and
    // then it holds none of them. The pending lines are gone either way.
    int Commit();
    bool IsOpen() const { return m_file.isOpen(); }

private:
    AppendFile m_file;
    IString m_pending;
};
