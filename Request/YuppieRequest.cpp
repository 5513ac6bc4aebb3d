#include "YuppieRequest.h"

#include "FileOperations.h"

#include <cstdint>
#include <cstdio>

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

bool CYuppieRequest::writeInformationFile()
{
    std::FILE* file = OpenFileStream(pathIn(m_outboundPath, m_baseName + ".inf"), "wb");
    if (!file)
        return false;
    IString system = Alias().System();
    system.change(" ", "_");
    const IString text = system + "\r\n" + Alias().Phone() + "\r\n"
                       + IString::format("%lu\r\n%d\r\n", static_cast<unsigned long>(static_cast<uint32_t>(Alias().MaxBPS())),
                                         int(Alias().FidoAddr().Zone()));
    const bool written = std::fwrite(static_cast<const char*>(text), 1, text.length(), file) == text.length();
    return std::fclose(file) == 0 && written;
}
