#include "BinkleyRequest.h"

#include "Config.h"
#include "DirectoryFunctions.h"
#include "DirectorySearch.h"
#include "Netmail.h"

namespace {

constexpr long requestFileBufferSize = 32768;
constexpr int appendMode = CFile::denyWrite + CFile::writeOnly;

// Opens an existing file of the name without emptying it, or creates it when
// there is none. A file that exists but cannot be opened (the mailer holds
// it) is left alone.
bool OpenOrCreate(CFile& file, const IString& path)
{
    return file.Open(path, appendMode) == 0 || file.Open(path, appendMode + CFile::createNew) == 0;
}

}  // namespace

CBinkleyRequest::CBinkleyRequest() : m_requestFile(requestFileBufferSize) {}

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
        CreatePath(m_outboundPath);
        m_outboundPath += "/";
    }

    bool ok = true;
    if (remote.Point() != 0) {
        m_outboundPath = pathIn(m_outboundPath,
                                IString::format("%04x%04x.pnt", unsigned(remote.Net()), unsigned(remote.Node())));
        ok = CreatePath(m_outboundPath) != 0;
        m_outboundPath += "/";
    }

    m_baseName = baseName();
    return ok && openRequestFile() ? 1 : 0;
}

int CBinkleyRequest::addItem(const CRequestItem& item)
{
    IString line = item.FileName();
    if (item.Password().length())
        line += " !" + item.Password();
    line += "\r\n";
    // A line the disk refused (it is full) must not count as requested: the
    // map would lose the item while the mailer never sees it.
    return m_requestFile.Puts(line) == static_cast<int>(line.length()) ? 1 : 0;
}

int CBinkleyRequest::endRequest()
{
    if (!closeRequestFile())
        return 0;
    CFile flowFile(1);
    if (!OpenOrCreate(flowFile, pathIn(m_outboundPath, m_baseName + "." + flowExtension())))
        return 0;
    flowFile.Close();
    return 1;
}

IString CBinkleyRequest::outboundDirectory() const
{
    return (Alias().Flags() & CAlias::useSecOutbound) ? config.SecureOutbound() : config.Outbound();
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

bool CBinkleyRequest::openRequestFile()
{
    const IString path = pathIn(m_outboundPath, m_baseName + ".req");
    if (!OpenOrCreate(m_requestFile, path))
        return false;
    m_requestFile.Seek(m_requestFile.Length());
    return true;
}

bool CBinkleyRequest::closeRequestFile()
{
    return m_requestFile.Close() == 0;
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
