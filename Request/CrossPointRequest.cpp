#include "CrossPointRequest.h"

#include "Config.h"
#include "DirectorySearch.h"
#include "FileStatus.h"
#include "FolderPath.h"
#include "LinesOf.h"
#include "MergeRequestList.h"

#include <cerrno>

namespace {

const char* const listName = "REQUEST.DAT";
const char* const backupName = "REQUEST.BAK";

// A list that another program replaces while we wait for it is opened again.
constexpr int lockAttempts = 3;

// The whole file; false when it cannot be read completely.
bool ReadWhole(const FileHandle& file, IString& content)
{
    std::string bytes(static_cast<std::size_t>(file.size()), '\0');
    const long length = static_cast<long>(bytes.size());
    if (file.readAt(0, bytes.data(), length) != length)
        return false;
    content = IString(bytes.data(), bytes.size());
    return true;
}

}  // namespace

CCrossPointRequest::CCrossPointRequest() = default;

CCrossPointRequest::~CCrossPointRequest() = default;

IString CCrossPointRequest::outboundDirectory() const
{
    return FolderPath((Alias().Flags() & CAlias::useSecOutbound) ? config.SecureOutbound() : config.Outbound());
}

const char* CCrossPointRequest::missingSetting() const
{
    if (outboundDirectory().length() == 0)
        return (Alias().Flags() & CAlias::useSecOutbound) ? "SecureOutbound" : "Outbound";
    return CRequest::missingSetting();
}

int CCrossPointRequest::initRequest()
{
    const IString directory = outboundDirectory();
    // CrossPoint on Linux may have written the list in lower case.
    IString path = FindFileIgnoringCase(directory, listName);
    if (path.length() == 0)
        path = directory + listName;
    const bool directoryLocked = m_directoryLock.lock(directory);
    if (!directoryLocked || !lockList(path)) {
        // Only a lock that another holds is a busy outbound; a missing
        // directory or a failed lock fails the request with the error.
        if (errno == EWOULDBLOCK)
            reportOutputBusy();
        else
            reportWriteFailure(directoryLocked ? path : directory);
        return 0;
    }
    IString oldList;
    if (m_lock.isOpen() && !ReadWhole(m_lock, oldList))
        return reportWriteFailure(path);

    m_path = path;
    m_list = std::make_unique<IAtomicFile>(path, directory + backupName, IFilePermissions::noOthers);
    const IString merged = MergeRequestList(oldList, Alias().FidoAddr().AsString());
    // The alias's block comes last and holds no empty line; every block
    // before it ends in one.
    const unsigned long othersEnd = merged.lastIndexOf("\r\n\r\n");
    m_presentLines = LinesOf(othersEnd == 0 ? merged : merged.subString(othersEnd + 4));
    return m_list->write(merged) || reportWriteFailure(path) ? 1 : 0;
}

int CCrossPointRequest::addItem(const CRequestItem& item)
{
    IString line = item.FileName();
    if (item.Password().length() != 0)
        line += "/" + item.Password();
    // A request sent again after an interruption finds its lines there.
    if (!m_presentLines.insert(std::string(static_cast<const char*>(line), line.length())).second)
        return 1;
    return m_list->write(line + "\r\n") || reportWriteFailure(m_path) ? 1 : 0;
}

void CCrossPointRequest::undoRequest()
{
    m_list.reset();
}

void CCrossPointRequest::releaseOutput()
{
    m_lock.close();
    m_directoryLock.unlock();
}

int CCrossPointRequest::endRequest()
{
    return (m_list->write(IString("\r\n")) && m_list->commit()) || reportWriteFailure(m_path) ? 1 : 0;
}

bool CCrossPointRequest::lockList(const IString& path)
{
    for (int attempt = 0; attempt < lockAttempts; ++attempt) {
        FileHandle list;
        // Denying others to write takes the exclusive lock.
        if (!list.open(path, FileHandle::Access::readWrite, FileHandle::Action::openExisting,
                       FileHandle::Share::denyWrite))
            return !FileExists(path);  // no list yet, or another program holds it
        if (list.refersTo(path)) {
            m_lock = std::move(list);
            return true;
        }
    }
    // Another program keeps putting new lists in its place.
    errno = EWOULDBLOCK;
    return false;
}
