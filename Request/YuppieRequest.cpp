#include "YuppieRequest.h"

#include "FileOperations.h"
#include "FileStatus.h"
#include "WriteNewFile.h"

#include <cstdint>

CYuppieRequest::CYuppieRequest() = default;

CYuppieRequest::~CYuppieRequest() = default;

int CYuppieRequest::initRequest()
{
    m_baseName = baseName();
    return enterOutbound(outboundDirectory(), false) && takeBusyFlag() ? 1 : 0;
}

int CYuppieRequest::endRequest()
{
    // The information file replaces the present one, which nothing brings
    // back: it comes last, once nothing else of the request can fail.
    const CFidoAddr& remote = Alias().FidoAddr();
    const CFidoAddr& own = OwnAddress();
    const bool otherSystem = remote.Zone() != own.Zone() || remote.Net() != own.Net() || remote.Node() != own.Node();
    return writeRequestFile() && (!otherSystem || writeInformationFile()) ? 1 : 0;
}

void CYuppieRequest::undoRequest()
{
    // While the busy flag still keeps the mailer off.
    if (m_createdInformationFile.length())
        DeleteFile(m_createdInformationFile);
    CBinkleyRequest::undoRequest();
}

bool CYuppieRequest::writeInformationFile()
{
    const IString path = pathIn(m_outboundPath, m_baseName + ".inf");
    const bool existed = FileExists(path);
    IString system = Alias().System();
    system.change(" ", "_");
    const IString text = system + "\r\n" + Alias().Phone() + "\r\n"
                       + IString::format("%lu\r\n%d\r\n", static_cast<unsigned long>(static_cast<uint32_t>(Alias().MaxBPS())),
                                         int(Alias().FidoAddr().Zone()));
    if (!WriteNewFile(path, text, ExistingFile::replace))
        return reportWriteFailure(shownPath(path));
    if (!existed)
        m_createdInformationFile = path;
    return true;
}
