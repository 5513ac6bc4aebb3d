/*
 * Reads address text into four 16-bit numbers and a domain, taking the parts the text leaves out
 * from a base address, and prints the address back into text cached in the object. Numbers are
 * read the way atol reads them but kept modulo 65536, so reading never fails. FidoAddrNumbersFit
 * splits the same stretches between ':', '/' and '.' with the same length limit to tell whether a
 * number lost bits. Equality, compare and key let addresses serve in sorted collections.
 */
#include "FidoAddr.h"
#include "FidoAddrRange.h"

#include <algorithm>
#include <cstdio>

namespace {

// What a stretch of text between two separators can hold; the rest is dropped.
constexpr size_t maxNumberLength = 89;

bool isWhiteSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A number as atol reads it: white space, one sign, then the digits up to the
// first other character (none: the number is 0).
struct NumberText {
    bool negative = false;
    size_t firstDigit = 0;
};

// Skips leading white space and takes at most one sign. firstDigit may point past the end or at a
// non-digit; both readers then read 0.
NumberText numberText(const std::string& text)
{
    NumberText number;
    size_t i = 0;
    while (i < text.size() && isWhiteSpace(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        number.negative = text[i++] == '-';
    number.firstDigit = i;
    return number;
}

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// The low 16 bits of a number read like atol. Counting modulo 65536 gives the
// same low bits for any number of digits, so nothing can overflow.
uint16_t lowBitsOfNumber(const std::string& digits)
{
    const NumberText number = numberText(digits);
    uint16_t value = 0;
    for (size_t i = number.firstDigit; i < digits.size() && isDigit(digits[i]); ++i)
        value = static_cast<uint16_t>(value * 10u + (digits[i] - '0'));
    // A minus sign negates modulo 65536, so "-1" gives 65535, and "70000" gives 70000 - 65536 =
    // 4464.
    return number.negative ? static_cast<uint16_t>(-value) : value;
}

// Whether a number read like atol lies between 0 and 65535.
bool numberFits(const std::string& digits)
{
    const NumberText number = numberText(digits);
    unsigned long value = 0;
    for (size_t i = number.firstDigit; i < digits.size() && isDigit(digits[i]); ++i) {
        value = value * 10 + static_cast<unsigned long>(digits[i] - '0');
        // Stops as soon as the value passes 65535, so the unsigned long never overflows however
        // many digits follow.
        if (value > UINT16_MAX)
            return false;
    }
    // A negative number fits only when it is zero, as in "-0".
    return !number.negative || value == 0;
}

} // namespace

CFidoAddr::CFidoAddr() : m_zone(0), m_net(0), m_node(0), m_point(0) {}

CFidoAddr::CFidoAddr(const char* text) : CFidoAddr()
{
    ParseString(text, CFidoAddr());
}

CFidoAddr::CFidoAddr(unsigned short zone, unsigned short net, unsigned short node,
                     unsigned short point, const char* domain)
    : m_zone(zone), m_net(net), m_node(node), m_point(point), m_domain(domain)
{
}

CFidoAddr::~CFidoAddr() = default;

// m_text is not copied; it is only the buffer that AsString rewrites on each call.
CFidoAddr& CFidoAddr::operator=(const CFidoAddr& other)
{
    m_zone = other.m_zone;
    m_net = other.m_net;
    m_node = other.m_node;
    m_point = other.m_point;
    m_domain = other.m_domain;
    return *this;
}

CFidoAddr& CFidoAddr::operator=(const char* text)
{
    return ParseString(text, CFidoAddr());
}

CFidoAddr& CFidoAddr::SetZone(unsigned short zone)
{
    m_zone = zone;
    return *this;
}

CFidoAddr& CFidoAddr::SetNet(unsigned short net)
{
    m_net = net;
    return *this;
}

CFidoAddr& CFidoAddr::SetNode(unsigned short node)
{
    m_node = node;
    return *this;
}

CFidoAddr& CFidoAddr::SetPoint(unsigned short point)
{
    m_point = point;
    return *this;
}

CFidoAddr& CFidoAddr::SetDomain(const char* domain)
{
    m_domain = domain;
    return *this;
}

CFidoAddr& CFidoAddr::ParseString(const char* text, const CFidoAddr& base)
{
    // The text may live inside this object (its domain or its last text form),
    // which taking over the base would change under our feet.
    const std::string input = text ? text : "";

    *this = base;
    // The point never comes from base; only a last stretch after '.' sets it.
    m_point = 0;

    std::string number;
    char lastSeparator = 0;
    // ':' and '/' store the digits gathered since the previous separator. With base 2:5020/100,
    // "400/12.3" sets net 400 at '/', node 12 at '.', and "3" becomes the point after the loop.
    for (size_t i = 0; i < input.size(); ++i) {
        const char c = input[i];
        if (c == ':') {
            m_zone = lowBitsOfNumber(number);
        } else if (c == '/') {
            m_net = lowBitsOfNumber(number);
        } else if (c == '.') {
            // A '.' with nothing before it, as in ".5", keeps the node of base.
            if (!number.empty())
                m_node = lowBitsOfNumber(number);
        } else if (c == '@') {
            // All text after the first '@' is the domain, separators included. The switch below
            // then reads the number before the '@' against the separator before it.
            m_domain = IString(input.data() + i + 1, input.size() - i - 1);
            break;
        } else {
            if (number.size() < maxNumberLength)
                number += c;
            continue;
        }
        lastSeparator = c;
        number.clear();
    }

    // "200" alone is a node (2:5020/200). "1:2" sets net 2 and keeps the base's node.
    switch (lastSeparator) {
    case '.':
        m_point = lowBitsOfNumber(number);
        break;
    case ':':
        m_net = lowBitsOfNumber(number);
        break;
    default:
        m_node = lowBitsOfNumber(number);
        break;
    }
    return *this;
}

const char* CFidoAddr::AsString() const
{
    // The longest form, "65535:65535/65535.65535", has 23 characters, so 32 bytes never truncate.
    char numbers[32];
    int length = std::snprintf(numbers, sizeof numbers, "%u:%u/%u", m_zone, m_net, m_node);
    if (m_point != 0)
        length += std::snprintf(numbers + length, sizeof numbers - length, ".%u", m_point);
    m_text.assign(numbers, length);
    if (m_domain.length() != 0) {
        m_text += '@';
        m_text.append(static_cast<const char*>(m_domain), m_domain.length());
    }
    return m_text.c_str();
}

bool operator==(const CFidoAddr& a, const CFidoAddr& b)
{
    return a.Zone() == b.Zone() && a.Net() == b.Net() && a.Node() == b.Node()
        && a.Point() == b.Point() && a.Domain() == b.Domain();
}

// Differences of unsigned shorts are taken in int, so they cannot overflow. Zone 1 against zone 2
// gives -1.
int compare(const CFidoAddr& a, const CFidoAddr& b)
{
    if (a.Zone() != b.Zone())
        return a.Zone() - b.Zone();
    if (a.Net() != b.Net())
        return a.Net() - b.Net();
    if (a.Node() != b.Node())
        return a.Node() - b.Node();
    if (a.Point() != b.Point())
        return a.Point() - b.Point();
    return IString::compareIgnoringCase(a.Domain(), b.Domain());
}

const CFidoAddr& key(const CFidoAddr& addr)
{
    return addr;
}

bool FidoAddrNumbersFit(const char* text)
{
    std::string numbers = text ? text : "";
    numbers = numbers.substr(0, numbers.find('@'));
    for (size_t start = 0;;) {
        const size_t end = numbers.find_first_of(":/.", start);
        // Each stretch is cut to maxNumberLength as ParseString cuts it. For the last stretch end
        // is npos, and min holds the length at that limit. An empty stretch reads as 0 and fits.
        if (!numberFits(numbers.substr(start, std::min(end - start, maxNumberLength))))
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}
