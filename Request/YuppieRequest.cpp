#include "YuppieRequest.h"

#include "FileOperations.h"
#include "FileStatus.h"

#include <cstdint>

CYuppieRequest::CYuppieRequest() = default;

CYuppieRequest::~CYuppieRequest() = default;

int CYuppieRequest::initRequest()
{
    m_outboundPath = outboundDirectory();
    m_baseName = baseName();
    if (!openRequestFile())
        return 0;
    const CFidoAddr& remote = Alias().FidoAddr();
    const CFidoAddr& own = OwnAddress();
    const bool otherSystem = remote.Zone() != own.Zone() || remote.Net() != own.Net() || remote.Node() != own.Node();
    return !otherSystem || writeInformationFile() ? 1 : 0;
}

int CYuppieRequest::endRequest()
{
    return closeRequestFile() ? 1 : 0;
}

void CYuppieRequest::undoRequest()
{
    CBinkleyRequest::undoRequest();
    if (m_createdInformationFile.length())
        DeleteFile(m_createdInformationFile);
}

bool CYuppieRequest::writeInformationFile()
{
    CFile file(1);
    const IString path = pathIn(m_outboundPath, m_baseName + ".inf");
    const bool existed = FileExists(path);
    if (file.Open(path, CFile::writeOnly | CFile::create) != 0)
        return false;
    if (!existed)
        m_createdInformationFile = path;
    IString system = Alias().System();
    system.change(" ", "_");
    const IString text = system + "\r\n" + Alias().Phone() + "\r\n"
                       + IString::format("%lu\r\n%d\r\n", static_cast<unsigned long>(static_cast<uint32_t>(Alias().MaxBPS())),
                                         int(Alias().FidoAddr().Zone()));
    const bool written = file.Write(static_cast<const char*>(text), static_cast<long>(text.length()))
                         == static_cast<long>(text.length());
    return file.Close() == 0 && written;
}
