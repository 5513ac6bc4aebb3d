#include "CrossPointRequest.h"

#include "Config.h"
#include "DirectorySearch.h"
#include "File.h"
#include "FileStatus.h"
#include "MergeRequestList.h"

namespace {

const char* const listName = "REQUEST.DAT";
const char* const backupName = "REQUEST.BAK";

// The whole file; false when it cannot be read completely.
bool ReadWhole(const IString& path, IString& content)
{
    CFile file(32768);
    if (file.Open(path, CFile::readOnly) != 0)
        return false;
    std::string bytes(static_cast<std::size_t>(file.Length()), '\0');
    if (file.Read(bytes.data(), file.Length()) != file.Length())
        return false;
    content = IString(bytes.data(), bytes.size());
    return true;
}

}  // namespace

CCrossPointRequest::CCrossPointRequest() = default;

CCrossPointRequest::~CCrossPointRequest() = default;

IString CCrossPointRequest::outboundDirectory() const
{
    return (Alias().Flags() & CAlias::useSecOutbound) ? config.SecureOutbound() : config.Outbound();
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
    IString oldList;
    if (FileExists(path) && !ReadWhole(path, oldList))
        return 0;

    m_list = std::make_unique<IAtomicFile>(path, directory + backupName);
    return m_list->write(MergeRequestList(oldList, Alias().FidoAddr().AsString())) ? 1 : 0;
}

int CCrossPointRequest::addItem(const CRequestItem& item)
{
    IString line = item.FileName();
    if (item.Password().length() != 0)
        line += "/" + item.Password();
    return m_list->write(line + "\r\n") ? 1 : 0;
}

void CCrossPointRequest::undoRequest()
{
    m_list.reset();
}

int CCrossPointRequest::endRequest()
{
    return m_list->write(IString("\r\n")) && m_list->commit() ? 1 : 0;
}
