/*
 * Turns an alias into one text line and reads it back. CFieldWriter joins values with 0x01 between
 * fields and 0x02 between the parts of a group, and blanks those bytes and line ends inside
 * values. CFieldReader takes the values off the front in the same order. ReadFromLine's calls must
 * match AsLine's Field and Part calls one for one, because a changed order shifts every later
 * value. ReadFromFile and WriteToFile wrap these for one line of a CFile, and the free key and
 * compare functions let aliases be sorted by system name.
 */
#include "Alias.h"

#include "Config.h"
#include "File.h"
#include "StoredRectangle.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

// The alias line: fields separated by 0x01, the parts of a field group by 0x02.
constexpr char fieldSeparator = '\x01';
constexpr char partSeparator = '\x02';
constexpr int lineBufferSize = 32768;

// Takes the fields of one alias line from the front. The caller names the
// separator it expects behind the field: 0x02 inside a group, 0x01 behind a
// field or the last part of a group. A group that ends early yields empty parts
// and leaves the separator for the next field, so reading stays in step.
class CFieldReader {
public:
    explicit CFieldReader(const char* line) : m_rest(line) {}

    IString Next(char expected)
    {
        const char* end = std::strpbrk(m_rest, "\x01\x02");
        // With no separator left, the rest is the last field and the reader stands at the end, so
        // every later call returns an empty text.
        if (!end) {
            IString field(m_rest);
            m_rest += std::strlen(m_rest);
            return field;
        }
        IString field(m_rest, static_cast<unsigned long>(end - m_rest));
        // Example: expecting 0x02 but meeting 0x01, the reader stays on the 0x01. Each further
        // part call then returns an empty text until a call expecting 0x01 steps over it.
        m_rest = *end == expected ? end + 1 : end;
        return field;
    }
    // A decimal number like atol; the caller keeps the low bits its member holds.
    long NextNumber(char expected) { return Next(expected).asInt(); }
    bool AtEnd() const { return !*m_rest; }

private:
    const char* m_rest;
};

// Composes an alias line.
class CFieldWriter {
public:
    CFieldWriter& Field(const IString& text) { return append(fieldSeparator, text); }
    CFieldWriter& Field(long number) { return append(fieldSeparator, IString(number)); }
    CFieldWriter& Part(const IString& text) { return append(partSeparator, text); }
    CFieldWriter& Part(long number) { return append(partSeparator, IString(number)); }
    const IString& Line() const { return m_line; }

private:
    // Field and Part differ only in the separator put before the value; the first value of the
    // line gets none.
    CFieldWriter& append(char separator, const IString& text)
    {
        if (m_started)
            m_line += IString(separator);
        m_started = true;
        IString field(text);
        // IString positions run from 1 through length, so each character of the copy is checked.
        for (unsigned long pos = 1; pos <= field.length(); ++pos) {
            char c = field[pos];
            if (c == fieldSeparator || c == partSeparator || c == '\r' || c == '\n')
                field[pos] = ' ';
        }
        m_line += field;
        return *this;
    }

    IString m_line;
    bool m_started = false;
};

// Keeps the low eight bits: 257 becomes 1 and -1 becomes 255.
IColor::Color colorOf(long number)
{
    return static_cast<IColor::Color>(static_cast<uint8_t>(number));
}

} // namespace

CAlias::CAlias()
    : m_newFilePattern(config.NewFilePattern()), m_flags(0), m_netFlags(0), m_netAttr(0), m_minBPS(2400),
      m_maxReqSize(0), m_maxBPS(19200), m_phoneZone(0), m_maxReqCount(0), m_loginDelay(0), m_fontWidth(0),
      m_fontHeight(0)
{
}

CAlias::~CAlias() = default;

CAlias& CAlias::SetFidoAddr(const CFidoAddr& addr) { m_fidoAddr = addr; return *this; }
CAlias& CAlias::SetFidoAddr(const char* addr) { m_fidoAddr = CFidoAddr(addr); return *this; }
CAlias& CAlias::SetSystem(const char* text) { m_system = text; return *this; }
CAlias& CAlias::SetSysop(const char* text) { m_sysop = text; return *this; }
CAlias& CAlias::SetCity(const char* text) { m_city = text; return *this; }
CAlias& CAlias::SetComment(const char* text) { m_comment = text; return *this; }
CAlias& CAlias::SetPhone(const char* text) { m_phone = text; return *this; }
CAlias& CAlias::SetBookmarkFileName(const char* text) { m_bookmarkFileName = text; return *this; }
CAlias& CAlias::SetPktPwd(const char* text) { m_pktPwd = text; return *this; }
CAlias& CAlias::SetListName(const char* text) { m_listName = text; return *this; }
CAlias& CAlias::SetFontName(const char* text) { m_fontName = text; return *this; }
CAlias& CAlias::SetArcFile(const char* text) { m_arcFile = text; return *this; }
CAlias& CAlias::SetAreasFileName(const char* text) { m_areasFileName = text; return *this; }
CAlias& CAlias::SetNewFilePattern(const char* text) { m_newFilePattern = text; return *this; }
CAlias& CAlias::SetFlags(unsigned long flags) { m_flags = static_cast<uint32_t>(flags); return *this; }
CAlias& CAlias::SetNetFlags(unsigned short flags) { m_netFlags = flags; return *this; }
CAlias& CAlias::SetNetAttr(unsigned short attr) { m_netAttr = attr; return *this; }
CAlias& CAlias::SetMinBPS(long bps) { m_minBPS = static_cast<int32_t>(bps); return *this; }
CAlias& CAlias::SetMaxBPS(long bps) { m_maxBPS = static_cast<int32_t>(bps); return *this; }
CAlias& CAlias::SetMaxReqSize(long bytes) { m_maxReqSize = static_cast<int32_t>(bytes); return *this; }
CAlias& CAlias::SetPhoneZone(short zone) { m_phoneZone = zone; return *this; }
CAlias& CAlias::SetLoginDelay(short delay) { m_loginDelay = delay; return *this; }
CAlias& CAlias::SetMaxReqCount(short count) { m_maxReqCount = count; return *this; }
CAlias& CAlias::SetFontWidth(int width) { m_fontWidth = width; return *this; }
CAlias& CAlias::SetFontHeight(int height) { m_fontHeight = height; return *this; }
CAlias& CAlias::SetBrowserRect(const IRectangle& rect) { m_browserRect = rect; return *this; }
CAlias& CAlias::SetAreaHdr(const CAreaHeader& header) { m_areaHdr = header; return *this; }
CAlias& CAlias::SetBrowserColors(const CBrowserColors& colors) { m_browserColors = colors; return *this; }

int CAlias::ReadFromFile(CFile& file)
{
    // The 32768-byte buffer is allocated with nothrow, so a failed allocation returns 0 just like
    // the end of the file.
    std::unique_ptr<char[]> line(new (std::nothrow) char[lineBufferSize]);
    if (!line || file.Gets(line.get(), lineBufferSize) == 0)
        return 0;
    ReadFromLine(line.get());
    return 1;
}

void CAlias::ReadFromLine(const char* line)
{
    CFieldReader fields(line);
    // Sixteen single fields come first, in AsLine's order, from the address to the login delay.
    SetFidoAddr(fields.Next(fieldSeparator));
    m_system = fields.Next(fieldSeparator);
    m_sysop = fields.Next(fieldSeparator);
    m_city = fields.Next(fieldSeparator);
    m_comment = fields.Next(fieldSeparator);
    m_phone = fields.Next(fieldSeparator);
    m_bookmarkFileName = fields.Next(fieldSeparator);
    m_pktPwd = fields.Next(fieldSeparator);
    m_listName = fields.Next(fieldSeparator);
    // For example, a netFlags text of 65537 keeps its low 16 bits and gives 1.
    m_flags = static_cast<uint32_t>(fields.NextNumber(fieldSeparator));
    m_netFlags = static_cast<uint16_t>(fields.NextNumber(fieldSeparator));
    m_netAttr = static_cast<uint16_t>(fields.NextNumber(fieldSeparator));
    m_minBPS = static_cast<int32_t>(fields.NextNumber(fieldSeparator));
    m_maxBPS = static_cast<int32_t>(fields.NextNumber(fieldSeparator));
    m_phoneZone = static_cast<int16_t>(fields.NextNumber(fieldSeparator));
    m_loginDelay = static_cast<int16_t>(fields.NextNumber(fieldSeparator));

    // The area header is one group of seven parts, and only its last part expects 0x01. A shorter
    // group therefore sets the missing columns to 0, not to CAreaHeader's defaults of 20 and 2.
    CAreaHeader header;
    header.SetHeaderText(fields.Next(partSeparator));
    header.SetStartCol(static_cast<int16_t>(fields.NextNumber(partSeparator)));
    header.SetEndCol(static_cast<int16_t>(fields.NextNumber(partSeparator)));
    header.SetTitleCol(static_cast<int16_t>(fields.NextNumber(partSeparator)));
    header.SetTitleLine(static_cast<int16_t>(fields.NextNumber(partSeparator)));
    header.SetStartDelim(fields.Next(partSeparator));
    header.SetEndDelim(fields.Next(fieldSeparator));
    SetAreaHdr(header);

    m_fontName = fields.Next(partSeparator);
    m_fontWidth = static_cast<int32_t>(fields.NextNumber(partSeparator));
    m_fontHeight = static_cast<int32_t>(fields.NextNumber(fieldSeparator));

    long x1 = fields.NextNumber(partSeparator);
    long y1 = fields.NextNumber(partSeparator);
    long x2 = fields.NextNumber(partSeparator);
    long y2 = fields.NextNumber(fieldSeparator);
    m_browserRect = StoredRectangle(x1, y1, x2, y2);

    m_areasFileName = fields.Next(fieldSeparator);

    // Lines of older aliases end here; they keep the colours the alias has.
    if (!fields.AtEnd()) {
        // Sixteen numbers, read in the order AsLine writes them: background then foreground for
        // each of eight pairs. Only the sixteenth expects 0x01.
        IColor::Color colors[16];
        for (int i = 0; i < 16; ++i)
            colors[i] = colorOf(fields.NextNumber(i < 15 ? partSeparator : fieldSeparator));
        CBrowserColors browserColors;
        browserColors.SetTextColor(colors[0], colors[1]);
        browserColors.SetCursorColor(colors[2], colors[3]);
        browserColors.SetAreaHdrColor(colors[4], colors[5]);
        browserColors.SetFileNameColor(colors[6], colors[7]);
        browserColors.SetSelectedColor(colors[8], colors[9]);
        browserColors.SetHilitColor(colors[10], colors[11]);
        browserColors.SetHilitCsrColor(colors[12], colors[13]);
        browserColors.SetBlockColor(colors[14], colors[15]);
        m_browserColors = browserColors;
    }

    // When the line ended before the colours, these read as 0 and empty texts. That replaces even
    // the constructor's new-file pattern from the settings.
    m_maxReqSize = static_cast<int32_t>(fields.NextNumber(fieldSeparator));
    m_maxReqCount = static_cast<int16_t>(fields.NextNumber(fieldSeparator));
    m_arcFile = fields.Next(fieldSeparator);
    m_newFilePattern = fields.Next(fieldSeparator);
}

int CAlias::WriteToFile(CFile& file)
{
    const IString line = AsLine();
    // The line plus CR and LF; for example, a 100-byte line counts as written only when WriteLn
    // returns 102.
    const long expected = static_cast<long>(line.length()) + 2;
    return file.WriteLn(line) == expected ? 1 : 0;
}

IString CAlias::AsLine() const
{
    CFieldWriter line;
    // The point is always written, even when it is 0, and "@domain" only when a domain is set; for
    // example, "2:240/1234.0@fidonet".
    IString address = IString::format("%u:%u/%u.%u", m_fidoAddr.Zone(), m_fidoAddr.Net(), m_fidoAddr.Node(),
                                      m_fidoAddr.Point());
    if (m_fidoAddr.Domain().length())
        address += "@" + m_fidoAddr.Domain();
    line.Field(address)
        .Field(m_system)
        .Field(m_sysop)
        .Field(m_city)
        .Field(m_comment)
        .Field(m_phone)
        .Field(m_bookmarkFileName)
        .Field(m_pktPwd)
        .Field(m_listName)
        .Field(static_cast<long>(m_flags))
        .Field(static_cast<long>(m_netFlags))
        .Field(static_cast<long>(m_netAttr))
        .Field(m_minBPS)
        .Field(m_maxBPS)
        .Field(m_phoneZone)
        .Field(m_loginDelay);
    // Field opens a group and Part continues it: the area header is HeaderText plus six parts, the
    // font three values, the rectangle four.
    line.Field(m_areaHdr.HeaderText())
        .Part(m_areaHdr.StartCol())
        .Part(m_areaHdr.EndCol())
        .Part(m_areaHdr.TitleCol())
        .Part(m_areaHdr.TitleLine())
        .Part(m_areaHdr.StartDelim())
        .Part(m_areaHdr.EndDelim());
    line.Field(m_fontName).Part(m_fontWidth).Part(m_fontHeight);
    line.Field(m_browserRect.minX()).Part(m_browserRect.minY()).Part(m_browserRect.maxX()).Part(m_browserRect.maxY());
    line.Field(m_areasFileName);
    // The eight colour pairs form one group of sixteen: the first background opens it with Field,
    // and every later value is a Part.
    bool first = true;
    for (const auto& pair : {m_browserColors.TextColor(), m_browserColors.CursorColor(),
                             m_browserColors.AreaHdrColor(), m_browserColors.FileNameColor(),
                             m_browserColors.SelectedColor(), m_browserColors.HilitColor(),
                             m_browserColors.HilitCsrColor(), m_browserColors.BlockColor()}) {
        if (first)
            line.Field(static_cast<long>(pair.background));
        else
            line.Part(static_cast<long>(pair.background));
        line.Part(static_cast<long>(pair.foreground));
        first = false;
    }
    line.Field(m_maxReqSize).Field(m_maxReqCount).Field(m_arcFile).Field(m_newFilePattern);
    return line.Line();
}

bool CAlias::operator==(const CAlias& other) const
{
    // Two aliases with different addresses but the same system name compare equal.
    return m_system == other.m_system;
}

const CAlias& key(const CAlias& alias)
{
    return alias;
}

int compare(const CAlias& a, const CAlias& b)
{
    const auto order = a.System() <=> b.System();
    // Maps the ordering from <=> onto -1, 0 or 1 for callers that expect an int.
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}
