#include "BinkleyRequest.h"

#include "Config.h"
#include "DirectorySearch.h"
#include "File.h"
#include "FileOperations.h"
#include "FolderPath.h"
#include "IAtomicFile.h"
#include "Netmail.h"
#include "NewLines.h"

#include <filesystem>
#include <utility>

namespace {

constexpr int appendMode = CFile::denyWrite + CFile::writeOnly;
// A request with a password is not added to a request file that all may read.
constexpr unsigned long readableByAllText = 5127;

IString WithoutTrailingSlashes(IString folder)
{
    while (folder.length() > 1 && folder[folder.length()] == '/')
        folder.remove(folder.length());
    return folder;
}

// The folder without trailing slashes, ending in its own name: "." or "out/.."
// name a folder by where it stands, and the zone's outbound stands beside the
// folder they lead to, not in it.
IString NamedFolder(const IString& folder)
{
    const IString path = WithoutTrailingSlashes(folder);
    const IString last = path.subString(path.lastIndexOf('/') + 1);
    if (last != "." && last != "..")
        return path;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(static_cast<const char*>(path), error);
    return error ? path : WithoutTrailingSlashes(absolute.lexically_normal().string().c_str());
}

}  // namespace

CBinkleyRequest::CBinkleyRequest() = default;

CBinkleyRequest::~CBinkleyRequest() = default;

int CBinkleyRequest::initRequest()
{
    const CFidoAddr& remote = Alias().FidoAddr();
    const bool subdirectory = remote.Point() != 0;
    bool ok;
    const ISequence<CFidoAddr>& own = config.MyAKA();
    if (!own.isEmpty() && remote.Zone() != own.firstElement().Zone()) {
        // The zone's outbound stands beside the outbound: "out/" gives
        // "out.002/", in the program folder when the setting names no folder.
        const IString outbound = NamedFolder(outboundDirectory());
        const unsigned long slash = outbound.lastIndexOf('/');
        ok = enterOutbound(outbound.subString(1, slash), true)
             && enterDirectory(outbound.subString(slash + 1) + IString::format(".%03x", unsigned(remote.Zone())));
    } else {
        ok = enterOutbound(outboundDirectory(), subdirectory);
    }
    if (ok && subdirectory)
        ok = enterDirectory(IString::format("%04x%04x.pnt", unsigned(remote.Net()), unsigned(remote.Node())));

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
            return reportWriteFailure(shownPath(path));
        m_createdFlowFile = path;
    }
    flowFile.Close();
    // The request is reported written: the names it made must outlast a
    // power cut (the .req's content is synced by its append).
    return SyncDirectoryOf(path) || reportWriteFailure(shownPath(path)) ? 1 : 0;
}

void CBinkleyRequest::undoRequest()
{
    m_requestFile.takeBack();
    if (m_createdFlowFile.length())
        DeleteFile(m_createdFlowFile);
    releaseOutput();
    // Innermost first, each through its parent, which is still held; a
    // directory that holds files of others stays.
    for (auto directory = m_createdDirectories.rbegin(); directory != m_createdDirectories.rend(); ++directory)
        DeleteDirectory(*directory);
}

IString CBinkleyRequest::outboundDirectory() const
{
    return FolderPath((Alias().Flags() & CAlias::useSecOutbound) ? config.SecureOutbound() : config.Outbound());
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
    const IString path = pathIn(m_outboundPath, m_baseName + ".bsy");
    if (m_busyFlag.take(path))
        return true;
    if (m_busyFlag.Busy()) {
        reportOutputBusy();
        return false;
    }
    return reportWriteFailure(shownPath(path));
}

bool CBinkleyRequest::writeRequestFile()
{
    const IString path = pathIn(m_outboundPath, m_baseName + ".req");
    IString present;
    if (!m_requestFile.open(path, IFilePermissions::noOthers) || !m_requestFile.lock()
        || !m_requestFile.read(present))
        return reportWriteFailure(shownPath(path));
    // A request file of another program that everyone may read.
    if (m_carriesPassword && m_requestFile.othersMayRead())
        return reportRefusal(shownPath(path), readableByAllText);
    // A request sent again after an interruption finds its lines there.
    NewLines lines(present);
    for (const IString& line : m_lines)
        lines.add(line);
    return m_requestFile.appendLines(lines.text()) || reportWriteFailure(shownPath(path));
}

IString CBinkleyRequest::shownPath(const IString& path) const
{
    if (path.indexOf(m_outboundPath) != 1)
        return path;
    return m_shownOutboundPath + path.subString(m_outboundPath.length() + 1);
}

bool CBinkleyRequest::enterOutbound(const IString& path, bool createMissing)
{
    // The empty path is the program folder, which needs no name in what the
    // user is shown: "out.001/0069002a.req".
    const IString folder = path.length() ? path : IString(".");
    m_directories.clear();
    m_directories.emplace_back();
    if (!m_directories.back().open(folder, createMissing))
        return reportWriteFailure(folder);
    m_outboundPath = m_directories.back().path();
    m_shownOutboundPath = FolderPath(path);
    return true;
}

bool CBinkleyRequest::enterDirectory(const IString& name)
{
    const IString existing = FindFileIgnoringCase(m_outboundPath, name);
    const IString entry = existing.length() ? existing.subString(m_outboundPath.length() + 1) : name;
    HeldDirectory directory;
    if (!directory.openIn(m_directories.back(), entry, true))
        return reportWriteFailure(m_shownOutboundPath + entry);
    // A folder made for the request lasts a power cut only once its parent is synced.
    if (directory.created()) {
        m_createdDirectories.push_back(m_outboundPath + entry);
        if (!m_directories.back().sync())
            return reportWriteFailure(m_shownOutboundPath);
    }
    m_directories.push_back(std::move(directory));
    m_outboundPath = m_directories.back().path();
    m_shownOutboundPath += entry + "/";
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
