/*
 * Stores one auto-request entry as a single text line and reads it back. The setters fill the
 * fields and return the entry so calls can be chained. AsLine joins the fields in a fixed order
 * with the separator byte. ReadFromLine cuts them apart again in that same order with
 * CFieldSplitter, then splits the date field a second time at commas. IsDue compares the day
 * difference with the interval. BreaksLine lets callers refuse text that would make AsLine's
 * output unreadable.
 */
#include "Magic.h"

#include <cstring>

namespace {

constexpr char fieldSeparator = '\x01';
constexpr char dateSeparator = ',';

// Cuts a line into its fields from the left: a field ends at the next
// separator; the last one present takes the rest of the line, and every field
// after it is empty.
class CFieldSplitter {
public:
    CFieldSplitter(const char* text, char separator) : m_rest(text), m_separator(separator) {}

    // m_rest points into the caller's text, so that text must outlive the splitter. Once the last
    // field has been taken, m_rest is null and every further call gives an empty field.
    IString Next()
    {
        if (!m_rest)
            return IString();
        const char* end = std::strchr(m_rest, m_separator);
        if (!end) {
            IString field(m_rest);
            m_rest = nullptr;
            return field;
        }
        // For example, with the text "7,05,03" and the separator ',', this gives "7" (length 1)
        // and leaves "05,03" for the next call.
        IString field(m_rest, static_cast<unsigned long>(end - m_rest));
        m_rest = end + 1;
        return field;
    }
    long NextNumber() { return Next().asInt(); }

private:
    const char* m_rest;
    char m_separator;
};

}  // namespace

CMagic::CMagic() = default;

CMagic& CMagic::SetFileName(const char* text)
{
    m_fileName = text;
    return *this;
}

CMagic& CMagic::SetPassword(const char* text)
{
    m_password = text;
    return *this;
}

CMagic& CMagic::SetReserved(const char* text)
{
    m_reserved = text;
    return *this;
}

CMagic& CMagic::SetMailbox(const char* text)
{
    m_mailbox = text;
    return *this;
}

CMagic& CMagic::SetDescription(const char* text)
{
    m_description = text;
    return *this;
}

CMagic& CMagic::SetTicArea(const char* text)
{
    m_ticArea = text;
    return *this;
}

CMagic& CMagic::SetLastRequest(const IDate& date)
{
    m_lastRequest = date;
    return *this;
}

CMagic& CMagic::SetInterval(int32_t days)
{
    m_interval = days;
    return *this;
}

CMagic& CMagic::SetFlags(uint32_t flags)
{
    m_flags = flags;
    return *this;
}

CMagic& CMagic::SetFidoAddr(const CFidoAddr& address)
{
    m_fidoAddr = address;
    return *this;
}

bool CMagic::IsDue(const IDate& today) const
{
    if (m_flags & inactive)
        return false;
    // Signed on both sides: a negative interval lets an entry dated in the
    // future fall due as soon as it is no more days ahead than the interval.
    return today - m_lastRequest >= m_interval;
}

IString CMagic::AsLine() const
{
    // The interval goes through %ld so a negative interval keeps its sign. Month and day are
    // padded to two digits, which NextNumber reads back as the same numbers.
    const IString separator(fieldSeparator);
    return IString(m_fidoAddr.AsString()) + separator + m_mailbox + separator + m_fileName + separator +
           m_reserved + separator + m_password + separator + m_description + separator + m_ticArea + separator +
           IString::format("%ld", static_cast<long>(m_interval)) + separator +
           IString::format("%lu", static_cast<unsigned long>(m_flags)) + separator +
           IString::format("%d,%02d,%02d", m_lastRequest.year(), static_cast<int>(m_lastRequest.monthOfYear()),
                           m_lastRequest.dayOfMonth());
}

void CMagic::ReadFromLine(const char* line)
{
    CFieldSplitter fields(line, fieldSeparator);
    m_fidoAddr = CFidoAddr(fields.Next());
    m_mailbox = fields.Next();
    m_fileName = fields.Next();
    m_reserved = fields.Next();
    m_password = fields.Next();
    m_description = fields.Next();
    m_ticArea = fields.Next();
    // The fields are taken in exactly the order AsLine writes them; changing either order breaks
    // every stored line.
    m_interval = static_cast<int32_t>(fields.NextNumber());
    m_flags = static_cast<uint32_t>(fields.NextNumber());

    // The date field is held in a named local because the splitter keeps only a pointer into its
    // text, and a temporary would be gone before the three parts were read.
    const IString dateField = fields.Next();
    CFieldSplitter date(dateField, dateSeparator);
    const int year = static_cast<int>(date.NextNumber());
    const int month = static_cast<int>(date.NextNumber());
    const int day = static_cast<int>(date.NextNumber());
    // IDate takes month, day and year in that order, while the line stores year first.
    m_lastRequest = IDate(IDate::Month(month), day, year);
}

bool CMagic::BreaksLine(const IString& text)
{
    return text.includes(fieldSeparator) || text.includes('\r') || text.includes('\n');
}
