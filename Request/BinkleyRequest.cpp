#include "BinkleyRequest.h"

#include "Config.h"
#include "DirectoryFunctions.h"
#include "DirectorySearch.h"
#include "File.h"
#include "FileOperations.h"
#include "FileStatus.h"
#include "Netmail.h"
#include "NewLines.h"


namespace {

constexpr int appendMode = CFile::denyWrite + CFile::writeOnly;

}  // namespace

CBinkleyRequest::CBinkleyRequest() = default;

CBinkleyRequest::~CBinkleyRequest() = default;

int CBinkleyRequest::initRequest()
{
    const CFidoAddr& remote = Alias().FidoAddr();
    m_outboundPath = outboundDirectory();

    const ISequence<CFidoAddr>& own = config.MyAKA();
    if (!own.isEmpty() && remote.Zone() != own.firstElement().Zone()) {
        IString outbound = m_outboundPath;
        if (outbound.length() && outbound[outbound.length()] == '/')
            outbound.remove(outbound.length());
        const unsigned long slash = outbound.lastIndexOf('/');
        const IString parent = outbound.subString(1, slash);
        const IString zoneName = outbound.subString(slash + 1) + IString::format(".%03x", unsigned(remote.Zone()));
        m_outboundPath = pathIn(parent, zoneName);
        makeDirectory(m_outboundPath);
        m_outboundPath += "/";
    }

    bool ok = true;
    if (remote.Point() != 0) {
        m_outboundPath = pathIn(m_outboundPath,
                                IString::format("%04x%04x.pnt", unsigned(remote.Net()), unsigned(remote.Node())));
        ok = makeDirectory(m_outboundPath);
        m_outboundPath += "/";
    }

    m_baseName = baseName();
    return ok && takeBusyFlag() ? 1 : 0;
}

int CBinkleyRequest::addItem(const CRequestItem& item)
{
    IString line = item.FileName();
    if (item.Password().length()) {
        line += " !" + item.Password();
        m_carriesPassword = true;
    }
    m_lines.push_back(line);
    return 1;
}

int CBinkleyRequest::endRequest()
{
    if (!writeRequestFile())
        return 0;
    CFile flowFile(1);
    const IString path = pathIn(m_outboundPath, m_baseName + "." + flowExtension());
    if (flowFile.Open(path, appendMode) != 0) {
        if (flowFile.Open(path, appendMode + CFile::createNew) != 0)
            return 0;
        m_createdFlowFile = path;
    }
    flowFile.Close();
    return 1;
}

void CBinkleyRequest::undoRequest()
{
    m_requestFile.takeBack();
    if (m_createdFlowFile.length())
        DeleteFile(m_createdFlowFile);
    releaseOutput();
    // Innermost first; a directory that holds files of others stays.
    for (auto directory = m_createdDirectories.rbegin(); directory != m_createdDirectories.rend(); ++directory)
        DeleteDirectory(*directory);
}

IString CBinkleyRequest::outboundDirectory() const
{
    return (Alias().Flags() & CAlias::useSecOutbound) ? config.SecureOutbound() : config.Outbound();
}

const char* CBinkleyRequest::missingSetting() const
{
    if (outboundDirectory().length() == 0)
        return (Alias().Flags() & CAlias::useSecOutbound) ? "SecureOutbound" : "Outbound";
    return CRequest::missingSetting();
}

IString CBinkleyRequest::baseName() const
{
    const CFidoAddr& remote = Alias().FidoAddr();
    if (remote.Point() != 0)
        return IString::format("%08x", unsigned(remote.Point()));
    return IString::format("%04x%04x", unsigned(remote.Net()), unsigned(remote.Node()));
}

IString CBinkleyRequest::pathIn(const IString& directory, const IString& name)
{
    const IString existing = FindFileIgnoringCase(directory, name);
    return existing.length() ? existing : directory + name;
}

void CBinkleyRequest::releaseOutput()
{
    m_requestFile.close();
    m_busyFlag.release();
}

bool CBinkleyRequest::takeBusyFlag()
{
    if (m_busyFlag.take(pathIn(m_outboundPath, m_baseName + ".bsy")))
        return true;
    if (m_busyFlag.Busy())
        reportOutputBusy();
    return false;
}

bool CBinkleyRequest::writeRequestFile()
{
    IString present;
    if (!m_requestFile.open(pathIn(m_outboundPath, m_baseName + ".req"), IFilePermissions::noOthers)
        || !m_requestFile.lock() || !m_requestFile.read(present))
        return false;
    // A request file of another program that everyone may read.
    if (m_carriesPassword && m_requestFile.othersMayRead())
        return false;
    // A request sent again after an interruption finds its lines there.
    NewLines lines(present);
    for (const IString& line : m_lines)
        lines.add(line);
    return m_requestFile.appendLines(lines.text());
}

bool CBinkleyRequest::makeDirectory(const IString& path)
{
    if (DirectoryExists(path))
        return true;
    if (!CreatePath(path))
        return false;
    m_createdDirectories.push_back(path);
    return true;
}

IString CBinkleyRequest::flowExtension() const
{
    const unsigned short attributes = Alias().NetAttr();
    const unsigned short flags = Alias().NetFlags();
    if (attributes & CNetmail::hold)
        return "hlo";
    if ((flags & CNetmail::immediate) || (attributes & CNetmail::crash))
        return "clo";
    if (flags & CNetmail::direct)
        return "dlo";
    return "flo";
}
