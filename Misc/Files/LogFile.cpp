#include "LogFile.h"

#include "FileOperations.h"

CLogFile::CLogFile(const char* name) : m_stream(name ? OpenFileStream(name, "ab") : nullptr) {}

CLogFile::~CLogFile()
{
    if (m_stream)
        std::fclose(m_stream);
}

int CLogFile::AddLine(const char* text)
{
    return m_stream && std::fprintf(m_stream, "  %s\r\n", text ? text : "") >= 0 ? 1 : 0;
}

int CLogFile::EndSection()
{
    return m_stream && std::fputs("\r\n", m_stream) >= 0 ? 1 : 0;
}
