#include "Request.h"

#include "Config.h"
#include "DirectorySearch.h"
#include "FileErrorText.h"
#include "FileOperations.h"
#include "FolderPath.h"
#include "INamedEventSem.h"
#include "IStringTable.h"
#include "LocalTime.h"
#include "NewLines.h"
#include "NewTicFile.h"
#include "ProductInfo.h"
#include "RequestFileName.h"
#include "TextWrap.h"
#include "TimeFormat.h"

#include <cerrno>
#include <ctime>

namespace {

// Labels of the log lines in the resource library; a label carries its own
// spacing and colon.
enum LogLabel : unsigned long {
    remoteAddressLabel = 5058,
    systemNameLabel = 5059,
    timeLabel = 5060,
    dateLabel = 5061,
    fileNameLabel = 5063,
    passwordLabel = 5064,
    fileSizeLabel = 5065,
    ticAreaLabel = 5066,
    descriptionLabel = 5067,
};

constexpr unsigned long logDescriptionWidth = 62;
constexpr unsigned long ticLongDescriptionWidth = 42;
// Continuation lines of a description in the log stand under its first line.
constexpr const char* logDescriptionIndent = "              ";

// The prefix of OS/2 semaphore names, which mailer settings may carry.
constexpr const char* semaphorePrefix = "\\SEM32\\";

IString Label(LogLabel id)
{
    return IStringTable::loadUserString(id);
}

bool HoldsControlByte(const IString& text)
{
    for (unsigned long pos = 1; pos <= text.length(); ++pos) {
        const unsigned char byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

// What ends or cuts a line of the log, a TIC file or FILES.BBS: line breaks, NUL and
// the DOS end-of-file byte. Descriptions may hold other control bytes (tabulators,
// ANSI colour sequences) and are written as they stand.
bool BreaksALine(const IString& text)
{
    for (unsigned long pos = 1; pos <= text.length(); ++pos) {
        const unsigned char byte = static_cast<unsigned char>(text[pos]);
        if (byte == '\r' || byte == '\n' || byte == '\0' || byte == 0x1A)
            return true;
    }
    return false;
}

// How well an own address suits a remote one: 0 in another zone, 1 in the
// same zone, 2 in the same net, 3 the same node, 4 the node itself rather
// than one of its points.
int AddressScore(const CFidoAddr& own, const CFidoAddr& remote)
{
    if (own.Zone() != remote.Zone())
        return 0;
    if (own.Net() != remote.Net())
        return 1;
    if (own.Node() != remote.Node())
        return 2;
    return own.Point() == 0 ? 4 : 3;
}

}  // namespace

CRequest::CRequest() : m_log(config.LogFile()) {}

CRequest::~CRequest() = default;

int CRequest::Create(RequestMap* items, const CAlias& alias)
{
    if (!items)
        return 0;
    m_items = items;
    m_itemCount = 0;
    m_alias = alias;
    m_inbound = FolderPath((m_alias.Flags() & CAlias::useSecInbound) ? config.SecureInbound() : config.Inbound());
    findMatchingAKA();
    m_missingSetting = missingSetting();
    if (m_missingSetting)
        return 0;
    // An item refused half-way would leave the items before it requested
    // while the map keeps them all.
    if (!acceptsEveryItem())
        return 0;
    writeLogHeader();
    const bool written = initRequest() && processRequest() && endRequest();
    if (written) {
        RequestMap::Cursor cursor(*m_items);
        forCursor(cursor)
            writeLogItem(cursor.element());
    }
    // The log is the user's record, not the mailer's: a log that refuses the
    // lines (the disk is full) keeps none of them, and the request stands.
    m_log.Commit();
    if (!written) {
        undoRequest();
        undoInboundFiles();
    }
    releaseOutput();
    m_filesBbs.close();
    if (!written)
        return 0;
    // Only now is the mailer's output complete: woken earlier, the mailer
    // could send half a request.
    if (m_itemCount > 0)
        createSemaphores();
    return 1;
}

int CRequest::initRequest()
{
    return 1;
}

int CRequest::endRequest()
{
    return 1;
}

int CRequest::addItem(const CRequestItem&)
{
    return 1;
}

bool CRequest::acceptsItem(const CRequestItem& item) const
{
    return isSafeItem(item);
}

void CRequest::undoRequest() {}

void CRequest::releaseOutput() {}

const char* CRequest::missingSetting() const
{
    if (m_inbound.length() != 0)
        return nullptr;
    RequestMap::Cursor cursor(*m_items);
    forCursor(cursor) {
        if (cursor.element().TicArea().length() != 0)
            return (m_alias.Flags() & CAlias::useSecInbound) ? "SecureInbound" : "Inbound";
    }
    return nullptr;
}

int CRequest::processRequest()
{
    openFilesBbs();
    int result = 1;
    RequestMap::Cursor cursor(*m_items);
    forCursor(cursor) {
        const CRequestItem& item = cursor.element();
        result = addItem(item);
        if (!result)
            break;
        ++m_itemCount;
        // The mailer's output is the request; a TIC file or FILES.BBS entry
        // that cannot be written is left out, whole.
        if (item.TicArea().length())
            createTicFile(item);
        else
            addFilesBbsLine(item);
    }
    if (result)
        writeFilesBbs();
    return result;
}

void CRequest::findMatchingAKA()
{
    const ISequence<CFidoAddr>& own = config.MyAKA();
    if (m_alias.Flags() & CAlias::usePrimaryAka) {
        if (!own.isEmpty())
            m_ownAddress = own.firstElement();
        return;
    }
    int best = 0;
    ISequence<CFidoAddr>::Cursor cursor(own);
    forCursor(cursor) {
        const int score = AddressScore(cursor.element(), m_alias.FidoAddr());
        if (score > best) {
            best = score;
            m_ownAddress = cursor.element();
        }
    }
}

int CRequest::createSemaphores()
{
    const IString& name = config.Semaphore();
    if (name.length() == 0)
        return 1;
    if (config.SemaphoreType() == CConfig::semTypeSystem) {
        const bool prefixed = name.length() > 7
            && IString::compareIgnoringCase(name, semaphorePrefix, 7) == 0;
        return INamedEventSem::post(prefixed ? name : semaphorePrefix + name) ? 1 : 0;
    }
    // The flag lies in a folder the mailer shares, where another account may
    // plant a link at its name.
    return CreateEmptyFile(name) || reportWriteFailure(name) ? 1 : 0;
}

bool CRequest::reportWriteFailure(const IString& path)
{
    if (m_failedFile.length() == 0) {
        m_failedFile = path;
        m_failedReason = WriteErrorText(errno);
    }
    return false;
}

bool CRequest::reportRefusal(const IString& path, unsigned long reasonText)
{
    if (m_failedFile.length() == 0) {
        m_failedFile = path;
        m_failedReason = IStringTable::loadUserString(reasonText);
    }
    return false;
}

int CRequest::writeLogHeader()
{
    const std::tm now = LocalTimeNow();
    const IString rule(IString().subString(1, 78, '-'));
    m_log.AddLine(rule);
    m_log.AddLine(Label(remoteAddressLabel) + m_alias.FidoAddr().AsString());
    m_log.AddLine(Label(systemNameLabel) + m_alias.System());
    m_log.AddLine(Label(timeLabel) + FormatTime("%H:%M:%S", now));
    m_log.AddLine(Label(dateLabel) + FormatTime("%d.%m.%Y", now));
    m_log.AddLine(rule);
    return 1;
}

int CRequest::writeLogItem(const CRequestItem& item)
{
    m_log.AddLine(Label(fileNameLabel) + item.FileName());
    // The request password never reaches the log, only its length does.
    if (item.Password().length())
        m_log.AddLine(Label(passwordLabel) + IString().subString(1, item.Password().length(), '*'));
    m_log.AddLine(Label(fileSizeLabel) + IString(item.FileSize()));
    if (item.TicArea().length())
        m_log.AddLine(Label(ticAreaLabel) + item.TicArea());
    const std::vector<IString> pieces = WrapText(item.Description(), logDescriptionWidth);
    for (size_t i = 0; i < pieces.size(); ++i)
        m_log.AddLine((i == 0 ? Label(descriptionLabel) : IString(logDescriptionIndent)) + pieces[i]);
    m_log.AddLine("");
    return 1;
}

int CRequest::createTicFile(const CRequestItem& item)
{
    const std::tm now = LocalTimeNow();
    const long secondsSinceMidnight = now.tm_hour * 3600L + now.tm_min * 60L + now.tm_sec;
    IString text;
    text += "Area " + item.TicArea() + "\r\n";
    text += IString("Origin ") + m_alias.FidoAddr().AsString() + "\r\n";
    text += IString("From ") + config.TicAKA().AsString() + "\r\n";
    text += IString("To ") + m_ownAddress.AsString() + "\r\n";
    text += "File " + item.FileName() + "\r\n";
    if (item.ReplaceName().length())
        text += "Replaces " + item.ReplaceName() + "\r\n";
    text += "Desc " + item.Description() + "\r\n";
    for (const IString& piece : WrapText(item.Description(), ticLongDescriptionWidth))
        text += "LDesc " + piece + "\r\n";
    text += "Created by " + prgInfo.Name() + " v" + prgInfo.Version() + ", " + prgInfo.Copyright() + "\r\n";
    // The password is the last line, ended by the end of the file.
    text += "Pw " + config.TicPassword();
    // A request sent again after an interruption finds its TIC file there;
    // a second one would wait for the file that the first one takes.
    if (HoldsTicFile(m_inbound, text))
        return 1;
    // A tosser scans the inbound for TIC files and must not find one half
    // written; the password is not for others to read.
    const IString path = WriteNewTicFile(m_inbound, now.tm_yday + 1, secondsSinceMidnight, text);
    if (path.length() == 0)
        return 0;
    m_ticFiles.push_back(path);
    return 1;
}

void CRequest::openFilesBbs()
{
    if (m_inbound.length() == 0 || !(config.Flags() & CConfig::defUseFilesBBS))
        return;
    const IString found = FindFileIgnoringCase(m_inbound, "FILES.BBS");
    // A FILES.BBS that cannot be opened, read or locked (another writer
    // keeps it) just gets no entries.
    IString present;
    if (!m_filesBbs.open(found.length() ? found : m_inbound + "FILES.BBS") || !m_filesBbs.lock()
        || !m_filesBbs.read(present)) {
        m_filesBbs.close();
        return;
    }
    m_filesBbsLines = NewLines(present);
}

void CRequest::addFilesBbsLine(const CRequestItem& item)
{
    if (!m_filesBbs.isOpen())
        return;
    // A request sent again after an interruption finds its entries there.
    m_filesBbsLines.add(item.FileName() + " " + item.Description());
}

void CRequest::writeFilesBbs()
{
    if (!m_filesBbs.isOpen())
        return;
    // The entries of one request go in together, so that a kill leaves all
    // of them or none; entries that did not all fit are cut off again.
    m_filesBbs.appendLines(m_filesBbsLines.text());
}

void CRequest::undoInboundFiles()
{
    for (const IString& path : m_ticFiles)
        DeleteFile(path);
    m_ticFiles.clear();
    m_filesBbs.takeBack();
}

bool CRequest::acceptsEveryItem() const
{
    RequestMap::Cursor cursor(*m_items);
    forCursor(cursor) {
        if (!acceptsItem(cursor.element()))
            return false;
    }
    return true;
}

bool CRequest::isSafeItem(const CRequestItem& item)
{
    // The replaced file is one that a TIC processor deletes.
    if (CheckRequestFileName(item.FileName()) != RequestNameFault::none
        || (item.ReplaceName().length() != 0 && CheckRequestFileName(item.ReplaceName()) != RequestNameFault::none))
        return false;
    return !BreaksALine(item.Description()) && !HoldsControlByte(item.TicArea())
        && !HoldsControlByte(item.Password());
}
