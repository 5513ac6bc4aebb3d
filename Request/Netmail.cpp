/*
 * Writes and reads FidoNet netmail files: a 190-byte header followed by the stored text. compose
 * stamps the message with the local time, fills the header fields, appends the control lines to
 * the text and returns header plus text. createFile then writes that content under the first free
 * number from QueryNextMsgNo on. CreateUnlessPresent first scans the directory for a twin of the
 * composed content and, when it finds one, only records that file's number. m_msgNo and m_triedNo
 * feed FileName and TriedFileName, and QueryUniqueId keeps one last id shared by every message of
 * the process.
 */
#include "Netmail.h"

#include "ByteOrder.h"
#include "DirectorySearch.h"
#include "DosPackedTime.h"
#include "File.h"
#include "FileHandle.h"
#include "FileOperations.h"
#include "LocalTime.h"
#include "ProductInfo.h"
#include "StringFunctions.h"
#include "WriteNewFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Header layout.
constexpr int fromNameOffset = 0;
// Text fields end at their first NUL within their size; the numeric fields are 16-bit
// little-endian words at these byte offsets.
constexpr int fromNameSize = 36;
constexpr int toNameOffset = 36;
constexpr int toNameSize = 36;
constexpr int subjectOffset = 72;
constexpr int subjectSize = 72;
constexpr int dateTimeOffset = 144;
constexpr int dateTimeSize = 20;
// Bytes 164-165, 184-185 and 188-189 are not named here and stay zero in a composed header.
constexpr int destNodeOffset = 166;
constexpr int origNodeOffset = 168;
constexpr int origNetOffset = 172;
constexpr int destNetOffset = 174;
constexpr int dateWrittenOffset = 176;
constexpr int timeWrittenOffset = 178;
constexpr int dateArrivedOffset = 180;
constexpr int timeArrivedOffset = 182;
constexpr int attributeOffset = 186;

constexpr char controlByte = '\x01';
// The message id line and the length of its serial, which ends the line.
constexpr const char* msgIdControl = "\x01MSGID: ";
// The serial is printed as eight hex digits and ends its line, so IsTwin finds it as the eight
// bytes before that line's CR.
constexpr size_t msgIdSerialLength = 8;

// Ids are eight per second; each day of the month adds a day's worth.
constexpr unsigned long idsPerSecond = 8;
constexpr unsigned long idsPerDay = idsPerSecond * 86400;

// Names in the way of new messages are skipped this many times before the
// directory counts as refusing new messages.
constexpr int maxClashes = 1000;
// Numbers that leave no room for the next message are not counted.
constexpr unsigned long highestCountedNumber = INT_MAX - maxClashes;

// Indexed by the month number 1 to 12, minus one.
constexpr const char* monthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// For example, 42 gives "42.msg"; callers put Path() in front.
IString MessageFileName(int number)
{
    return IString::format("%d.msg", number);
}

// The decimal number the name starts with; 0 when it starts with no digit.
unsigned long LeadingNumber(const IString& name)
{
    unsigned long number = 0;
    // Reads digits from position 1 up to the first non-digit: "12a.MSG" gives 12, and "a.MSG"
    // gives 0.
    for (unsigned long pos = 1; pos <= name.length() && name[pos] >= '0' && name[pos] <= '9'; ++pos) {
        number = number * 10 + static_cast<unsigned long>(name[pos] - '0');
        // Stops as soon as the value passes INT_MAX - 1000, before it can overflow. ULONG_MAX
        // marks such a name so that callers skip it, which keeps the next number plus up to 999
        // clashes within int.
        if (number > highestCountedNumber)
            return ULONG_MAX;
    }
    return number;
}

IString HeaderText(const unsigned char* header, int offset, int size)
{
    const char* field = reinterpret_cast<const char*>(header + offset);
    // strnlen stops at size, so a field filled to its last byte without a NUL still reads as size
    // characters.
    return IString(field, strnlen(field, static_cast<size_t>(size)));
}

void PutText(unsigned char* header, int offset, int size, const char* text)
{
    StrCopy(reinterpret_cast<char*>(header + offset), text, size);
}

IDate DateOf(uint16_t packed)
{
    const DosDate date = FromDosPackedDate(packed);
    return IDate(date.day, static_cast<IDate::Month>(date.month), date.year);
}

ITime TimeOf(uint16_t packed)
{
    const DosTime time = FromDosPackedTime(packed);
    return ITime(time.hour, time.minute, time.second);
}

// Whether the message at path holds content but for the parts that differ
// from one writing of a message to the next: the date text, the written date
// and time and the serial of the message id. A mailer marks a message it sent
// in the attribute word, which is compared.
bool IsTwin(const IString& path, const IString& content)
{
    const unsigned long length = content.length();
    // present receives the file's first length bytes; the file counts only when that many bytes
    // could be read and the file is exactly that long.
    std::vector<char> present(length);
    FileHandle file;
    // A twin behind a link another account planted would keep ours out.
    if (!file.open(path, FileHandle::Access::read, FileHandle::Action::openExisting, FileHandle::Share::denyNone,
                   IFilePermissions::standard, IFileLinks::trusted)
        || file.readAt(0, present.data(), static_cast<long>(length)) != static_cast<long>(length)
        || file.size() != static_cast<long>(length))
        return false;
    // Both buffers are compared after the same ranges are blanked in each, so only those bytes may
    // differ.
    std::vector<char> expected(static_cast<const char*>(content), static_cast<const char*>(content) + length);
    const auto blank = [&](size_t offset, size_t size) {
        std::fill_n(present.begin() + long(offset), size, '\0');
        std::fill_n(expected.begin() + long(offset), size, '\0');
    };
    // These are the 20-byte date text at 144 and the packed written date and time at 176 and 178.
    blank(dateTimeOffset, dateTimeSize);
    blank(dateWrittenOffset, 2);
    blank(timeWrittenOffset, 2);
    const std::string text(expected.begin(), expected.end());
    // The MSGID line is searched for in the expected content. Since both buffers have the same
    // length and layout, the same range of the file holds its serial.
    const size_t id = text.find(msgIdControl);
    const size_t lineEnd = id == std::string::npos ? std::string::npos : text.find('\r', id);
    // The check keeps the blanked range from starting before the MSGID line: in "\x01MSGID: 1:2/3
    // 0012ABCD\r" the eight bytes before the CR are 0012ABCD.
    if (lineEnd != std::string::npos && lineEnd >= id + msgIdSerialLength)
        blank(lineEnd - msgIdSerialLength, msgIdSerialLength);
    return present == expected;
}

}  // namespace

CNetmail::CNetmail() = default;

CNetmail::~CNetmail() = default;

std::time_t CNetmail::currentTime() const
{
    return std::time(nullptr);
}

std::tm CNetmail::localNow() const
{
    return LocalTime(currentTime());
}

unsigned long CNetmail::QueryUniqueId() const
{
    // Shared by every CNetmail in the process; 0 means that no id has been given yet.
    static std::atomic<uint32_t> lastId{0};

    const std::tm now = localNow();
    const int year = now.tm_year + 1900;
    const auto month = static_cast<IDate::Month>(now.tm_mon + 1);
    // For example, 14:03:09 on the 5th of a 31-day month gives 8*50589 = 404712 plus 691200*35 =
    // 24192000, so t = 24596712. The largest t is 691200*61 + 691192 = 42854392, below 2^28, so it
    // never reaches the year bits.
    const unsigned long t =
        idsPerSecond * static_cast<unsigned long>(now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec)
        + idsPerDay * static_cast<unsigned long>(IDate::daysInMonth(month, year) + now.tm_mday - 1);
    // For example, 2024 % 16 = 8 puts 8 in the top four bits.
    const auto fromClock = static_cast<uint32_t>(static_cast<unsigned long>(year % 16) << 28 | t);

    uint32_t last = lastId.load();
    uint32_t id;
    do {
        // Within a day's worth of the last id the ids count on from it; a
        // turn of the month or year starts again from the clock.
        id = last != 0 && fromClock <= last && last - fromClock < idsPerDay ? last + 1 : fromClock;
    } while (!lastId.compare_exchange_weak(last, id));
    return id;
}

int CNetmail::QueryNextMsgNo() const
{
    unsigned long next = 1;
    for (const IFileStatus& found : FindFiles(Path() + "*.MSG")) {
        const unsigned long number = LeadingNumber(found.name);
        // For example, 3.msg and 17.MSG give 18. Because counted numbers stay at or below INT_MAX
        // - 1000, next always fits the int it is returned as.
        if (number != ULONG_MAX && number >= next)
            next = number + 1;
    }
    return static_cast<int>(next);
}

IString& CNetmail::GetDateTime(IString& text) const
{
    const IDate& date = DateWritten();
    const ITime& time = TimeWritten();
    // The text "05 Mar 98  14:03:09" has 19 characters, so the 20-byte field keeps its NUL. %3.3s
    // takes three letters of the month name, and year % 100 gives two digits.
    text = IString::format("%02d %3.3s %02d  %02u:%02u:%02u", date.dayOfMonth(),
                           monthNames[date.monthOfYear() - 1], date.year() % 100, time.hours(),
                           time.minutes(), time.seconds());
    return text;
}

bool CNetmail::createFile(const IString& content, int number)
{
    for (int clash = 0; clash < maxClashes; ++clash, ++number) {
        // This is recorded before each attempt, so TriedFileName names the last name tried, also
        // when the loop fails.
        m_triedNo = number;
        const IString name = MessageFileName(number);
        // 7.MSG written by another program holds the number as well as 7.msg.
        if (FindFileIgnoringCase(Path(), name).length() != 0)
            continue;
        // A tosser picks up whatever message file it finds, so the file
        // appears only when it is whole; a request's subject may carry a
        // password.
        if (WriteNewFile(Path() + name, content, ExistingFile::keep, IFilePermissions::noOthers)) {
            m_msgNo = number;
            return true;
        }
        // Only a name taken meanwhile (EEXIST) moves on to the next number. Starting at 5 with
        // 5.msg already present, the next try is 6. Any other error ends the attempt with the
        // errno that WriteNewFile left.
        if (errno != EEXIST)
            return false;
    }
    // After 1000 clashes the failure is reported as EEXIST.
    errno = EEXIST;
    return false;
}

int CNetmail::Create()
{
    return createFile(compose(), QueryNextMsgNo()) ? 1 : 0;
}

CNetmail::Stored CNetmail::CreateUnlessPresent()
{
    const IString content = compose();
    // Only a file of exactly the composed length with a countable, nonzero leading number is read
    // and compared.
    for (const IFileStatus& found : FindFiles(Path() + "*.MSG")) {
        const unsigned long number = LeadingNumber(found.name);
        if (found.size == content.length() && number != ULONG_MAX && number != 0
            && IsTwin(Path() + found.name, content)) {
            // Both numbers point at the twin, so FileName and TriedFileName name it.
            m_msgNo = m_triedNo = static_cast<int>(number);
            return Stored::found;
        }
    }
    return createFile(content, QueryNextMsgNo()) ? Stored::written : Stored::failed;
}

IString CNetmail::compose()
{
    // The stamp goes into the written date and time members first, because GetDateTime and the
    // packed fields read it from there.
    const std::tm now = localNow();
    SetTimeWritten(ITime(now.tm_hour, now.tm_min, now.tm_sec));
    SetDateWritten(IDate(now.tm_mday, static_cast<IDate::Month>(now.tm_mon + 1), now.tm_year + 1900));

    // Zero-filled, so a text shorter than its field is followed by NULs and the unnamed bytes stay
    // 0.
    unsigned char header[headerSize] = {};
    PutText(header, fromNameOffset, fromNameSize, FromName());
    PutText(header, toNameOffset, toNameSize, ToName());
    PutText(header, subjectOffset, subjectSize, Subject());
    IString dateTime;
    PutText(header, dateTimeOffset, dateTimeSize, GetDateTime(dateTime));
    WriteLE16(header + destNodeOffset, DestAddr().Node());
    WriteLE16(header + origNodeOffset, OrigAddr().Node());
    WriteLE16(header + origNetOffset, OrigAddr().Net());
    WriteLE16(header + destNetOffset, DestAddr().Net());
    const IDate& date = DateWritten();
    const ITime& time = TimeWritten();
    WriteLE16(header + dateWrittenOffset, ToDosPackedDate(date.year(), date.monthOfYear(), date.dayOfMonth()));
    WriteLE16(header + timeWrittenOffset, ToDosPackedTime(static_cast<int>(time.hours()),
                                                          static_cast<int>(time.minutes()),
                                                          static_cast<int>(time.seconds())));
    // m_attr goes into the attribute word as it is, so every bit the caller set is sent.
    WriteLE16(header + attributeOffset, m_attr);

    // This appends to the text the message holds, so each compose adds another set of control
    // lines. The caller clears the text between messages, as CFrontDoorRequest::writeNetmail does
    // with DeleteText.
    addControlLines();
    return IString(header, headerSize) + storedText();
}

void CNetmail::addControlLines()
{
    const CFidoAddr& dest = DestAddr();
    const CFidoAddr& orig = OrigAddr();
    // INTL gives zone:net/node of the destination, then of the origin; points are carried only by
    // TOPT and FMPT, and only when nonzero.
    AddLine(IString::format("%cINTL %u:%u/%u %u:%u/%u", controlByte, dest.Zone(), dest.Net(), dest.Node(),
                            orig.Zone(), orig.Net(), orig.Node()));
    if (dest.Point() != 0)
        AddLine(IString::format("%cTOPT %u", controlByte, dest.Point()));
    if (orig.Point() != 0)
        AddLine(IString::format("%cFMPT %u", controlByte, orig.Point()));

    // After zone:net/node come ".point" when the point is nonzero and "@domain" when a domain is
    // set, then a blank and the serial as eight upper-case hex digits.
    IString msgId = IString::format("%cMSGID: %u:%u/%u", controlByte, orig.Zone(), orig.Net(), orig.Node());
    if (orig.Point() != 0)
        msgId += IString::format(".%u", orig.Point());
    if (orig.Domain().length() != 0)
        msgId += "@" + orig.Domain();
    AddLine(msgId + IString::format(" %08lX", QueryUniqueId()));

    // For example, direct | locked (5) gives "FLAGS DIR LOK" after the control byte.
    if (m_flags != 0) {
        IString flags = IString(controlByte) + "FLAGS";
        if (m_flags & direct)
            flags += " DIR";
        if (m_flags & immediate)
            flags += " IMM";
        if (m_flags & locked)
            flags += " LOK";
        AddLine(flags);
    }
    AddLine(IString::format("%cPID: %s v%s", controlByte, static_cast<const char*>(prgInfo.Name()),
                            static_cast<const char*>(prgInfo.Version())));
}

int CNetmail::Read()
{
    // A number of 0 or below was never set, written or found, so there is no file to read.
    if (m_msgNo <= 0)
        return 0;
    // The name is matched in any case, so a 7.MSG written by another program reads as number 7.
    const IString path = FindFileIgnoringCase(Path(), MessageFileName(m_msgNo));
    CFile file(headerSize);
    if (path.length() == 0 || file.Open(path, CFile::readOnly) != 0)
        return 0;
    unsigned char header[headerSize];
    // Only the header is read; the text and the addresses keep their values.
    if (file.Read(header, headerSize) != headerSize)
        return 0;
    SetFromName(HeaderText(header, fromNameOffset, fromNameSize));
    SetToName(HeaderText(header, toNameOffset, toNameSize));
    SetSubject(HeaderText(header, subjectOffset, subjectSize));
    m_attr = ReadLE16(header + attributeOffset);
    SetTimeWritten(TimeOf(ReadLE16(header + timeWrittenOffset)));
    SetDateWritten(DateOf(ReadLE16(header + dateWrittenOffset)));
    setArrived(DateOf(ReadLE16(header + dateArrivedOffset)), TimeOf(ReadLE16(header + timeArrivedOffset)));
    return 1;
}

IString CNetmail::FileName() const
{
    // Uses m_msgNo, which only a successful write, a found twin, Read's caller or SetMsgNo sets;
    // before that the name is "0.msg".
    return Path() + MessageFileName(m_msgNo);
}

IString CNetmail::TriedFileName() const
{
    return Path() + MessageFileName(m_triedNo);
}

CNetmail& CNetmail::SetMsgNo(int msgNo)
{
    m_msgNo = msgNo;
    return *this;
}

CNetmail& CNetmail::SetAttr(unsigned short attr)
{
    m_attr = attr;
    return *this;
}

CNetmail& CNetmail::SetFlags(unsigned short flags)
{
    m_flags = flags;
    return *this;
}
