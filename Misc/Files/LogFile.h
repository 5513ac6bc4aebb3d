#pragma once
// CLogFile: the request log, a text file that grows at its end. Every line is
// indented by two blanks and ends in CR LF. A log that cannot be opened takes
// nothing and says so through the results.

#include <cstdio>

class CLogFile {
public:
    // Opens name for appending, creating it when missing.
    explicit CLogFile(const char* name);
    virtual ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // Appends two blanks, text and CR LF; 1 when the line was taken, 0 when
    // the log is not open or refused the line.
    int AddLine(const char* text);
    // Appends an empty line (CR LF alone); results as AddLine.
    int EndSection();

private:
    std::FILE* m_stream;
};
