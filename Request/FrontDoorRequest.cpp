#include "FrontDoorRequest.h"

#include "Config.h"
#include "FileOperations.h"
#include "FolderPath.h"

namespace {

// The subject field holds 71 characters and a NUL.
constexpr unsigned long maxSubjectLength = 71;

}  // namespace

CFrontDoorRequest::CFrontDoorRequest()
{
    m_message.SetPath(FolderPath(config.NetmailPath()));
}

CFrontDoorRequest::~CFrontDoorRequest() = default;

int CFrontDoorRequest::initRequest()
{
    m_message.SetFromName(config.MyName()).SetToName(Alias().Sysop());
    m_message.SetDestAddr(Alias().FidoAddr()).SetOrigAddr(OwnAddress());
    // A message without the file-request bit would travel as a letter: an
    // alias taken as it stands (the auto-request list) need not carry it.
    m_message.SetAttr(Alias().NetAttr() | CNetmail::freq).SetFlags(Alias().NetFlags());
    m_subject = IString();
    return 1;
}

int CFrontDoorRequest::addItem(const CRequestItem& item)
{
    return addToSubject(subjectText(item), item.FileName().indexOf('!') == 1);
}

bool CFrontDoorRequest::acceptsItem(const CRequestItem& item) const
{
    return CRequest::acceptsItem(item) && subjectText(item).length() <= maxSubjectLength;
}

void CFrontDoorRequest::undoRequest()
{
    for (const IString& path : m_writtenMessages)
        DeleteFile(path);
    m_writtenMessages.clear();
}

const char* CFrontDoorRequest::missingSetting() const
{
    return m_message.Path().length() == 0 ? "NetmailPath" : CRequest::missingSetting();
}

IString CFrontDoorRequest::subjectText(const CRequestItem& item) const
{
    IString text = item.FileName();
    if (item.Password().length() != 0)
        text += " !" + item.Password();
    return text;
}

int CFrontDoorRequest::endRequest()
{
    return m_subject.length() != 0 ? writeNetmail() : 1;
}

int CFrontDoorRequest::addToSubject(const IString& text, bool alone)
{
    const unsigned long separator = m_subject.length() != 0 ? 1 : 0;
    if (alone || m_subject.length() + separator + text.length() > maxSubjectLength) {
        if (m_subject.length() != 0 && !writeNetmail())
            return 0;
        // Measured without a separator: an item that fills a subject of its
        // own is requested in a message of its own.
        if (text.length() > maxSubjectLength)
            return 0;
    }
    if (m_subject.length() != 0)
        m_subject += " ";
    m_subject += text;
    return alone ? writeNetmail() : 1;
}

int CFrontDoorRequest::writeNetmail()
{
    m_message.SetSubject(m_subject);
    // A request sent again after an interruption finds the messages it
    // wrote before, not yet sent; a second one would request the files
    // twice. A message found stays when this request fails.
    const CNetmail::Stored stored = m_message.CreateUnlessPresent();
    if (stored == CNetmail::Stored::written)
        m_writtenMessages.push_back(m_message.FileName());
    else if (stored == CNetmail::Stored::failed)
        reportWriteFailure(m_message.TriedFileName());
    m_message.DeleteText();
    m_subject = IString();
    return stored != CNetmail::Stored::failed ? 1 : 0;
}
