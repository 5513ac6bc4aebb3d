/*
 * The nodelist base class: it splits one raw nodelist line into a node's fields, finds the newest
 * numbered raw nodelist in the set directory, and finds a file there whatever the case of its
 * name. The lookups FindSysop and FindAddr find nothing here, and NodelistExists reports 1.
 */
#include "Nodelist.h"

#include "File.h"

#include <chrono>
#include <cstring>
#include <filesystem>

namespace {

constexpr long fileBufferSize = 32768;
constexpr int rawLineSize = 512;

// Cuts the next comma-separated field off `rest`; empty once the line is used up.
IString NextField(const char*& rest)
{
    // For "a,b", the first call gives "a" and leaves rest at "b". The second call gives "b" and
    // leaves rest at the NUL, and later calls give empty fields.
    const char* comma = std::strchr(rest, ',');
    if (!comma) {
        IString field(rest);
        rest += std::strlen(rest);
        return field;
    }
    IString field(rest, comma - rest);
    rest = comma + 1;
    return field;
}

IString& Blanked(IString& text)
{
    // The change is made in place and the same string is returned, so the result feeds straight
    // into a setter.
    return text.change("_", " ");
}

// Raw nodelists are named base name, ".", and a number of up to three digits.
constexpr unsigned long maxExtensionLength = 3;

// Last-write times count in two-second units, as FAT directories keep them.
long long TwoSecondUnits(std::filesystem::file_time_type time)
{
    // Seconds are floored before halving: 10.9 s and 11.4 s give 10 and 11, and both become unit
    // 5.
    return std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count() / 2;
}

} // namespace

CNodelist::CNodelist()
{
    SetBaseName("NODELIST");
}

CNodelist::~CNodelist() = default;

int CNodelist::loadRecord(const char* file, long offset)
{
    if (offset < 0 || !file || !*file)
        return 0;
    CFile raw(fileBufferSize);
    // Unless the seek lands exactly at offset, as when the offset lies past the end, nothing is
    // parsed.
    if (raw.Open(file, CFile::readOnly) != 0 || raw.Seek(offset) != offset)
        return 0;
    char line[rawLineSize];
    if (raw.Gets(line, sizeof line) == 0)
        return 0;

    const char* rest = line;
    IString system = NextField(rest);
    IString city = NextField(rest);
    IString sysop = NextField(rest);
    IString phone = NextField(rest);
    IString speed = NextField(rest);
    // Whatever follows the fifth comma, commas included, is the flags text.
    m_node.SetSystem(Blanked(system))
        .SetCity(Blanked(city))
        .SetSysop(Blanked(sysop))
        .SetPhone(phone)
        .SetBps(speed.asInt())
        .SetFlags(rest);
    return 1;
}

int CNodelist::FindSysop(const char*)
{
    // Without an index of its own the base class finds no sysop and no address.
    return 0;
}

int CNodelist::FindAddr(const CFidoAddr&)
{
    return 0;
}

int CNodelist::NodelistExists()
{
    return 1;
}

CNodelist& CNodelist::SetPath(const char* directory)
{
    m_path = directory;
    if (m_path.length() != 0 && m_path[m_path.length()] != '/')
        m_path += "/";
    return *this;
}

CNodelist& CNodelist::SetBaseName(const char* name)
{
    m_baseName = name;
    return *this;
}

CNodelist& CNodelist::SetFidoNode(const CFidoNode& node)
{
    m_node = node;
    return *this;
}

IString& CNodelist::Path()
{
    return m_path;
}

IString& CNodelist::BaseName()
{
    return m_baseName;
}

CFidoNode& CNodelist::FidoNode()
{
    return m_node;
}

IString& CNodelist::GetFullName(IString& name)
{
    name = "";
    if (m_path.length() == 0)
        return name;
    // A newestNumber of -1 means nothing has been taken yet, so the first match is taken whatever
    // its time.
    long long newestTime = 0;
    long newestNumber = -1;
    std::error_code error;
    // With the error_code overloads, an unreadable directory ends the scan and leaves the name
    // empty instead of throwing.
    for (std::filesystem::directory_iterator it(static_cast<const char*>(m_path), error), end;
         !error && it != end; it.increment(error)) {
        const auto& entry = *it;
        std::error_code entryError;
        if (!entry.is_regular_file(entryError))
            continue;
        IString file = entry.path().filename().c_str();
        unsigned long dot = file.indexOf('.');
        if (dot == 0 || IString::compareIgnoringCase(file.subString(1, dot - 1), m_baseName) != 0)
            continue;
        IString extension = file.subString(dot + 1);
        // "NODELIST.123" passes this check. "NODELIST.1234" and "NODELIST.TXT" do not.
        if (!extension.isDigits() || extension.length() > maxExtensionLength)
            continue;
        auto time = entry.last_write_time(entryError);
        if (entryError)
            continue;
        long long units = TwoSecondUnits(time);
        long number = extension.asInt();
        // Within the same two-second unit the higher number wins: .127 beats .120.
        if (newestNumber < 0 || units > newestTime || (units == newestTime && number > newestNumber)) {
            newestTime = units;
            newestNumber = number;
            name = m_path + file;
        }
    }
    return name;
}

IString CNodelist::locate(const char* name) const
{
    if (m_path.length() == 0)
        return IString();
    IString exact = m_path + name;
    std::error_code error;
    // The exact name is tried first, so that the directory is read only when it is missing.
    if (std::filesystem::is_regular_file(static_cast<const char*>(exact), error))
        return exact;
    error.clear();
    for (std::filesystem::directory_iterator it(static_cast<const char*>(m_path), error), end;
         !error && it != end; it.increment(error)) {
        IString file = it->path().filename().c_str();
        std::error_code entryError;
        // The first entry in directory order whose name matches, ignoring case, is returned.
        if (IString::compareIgnoringCase(file, name) == 0 && it->is_regular_file(entryError))
            return m_path + file;
    }
    return IString();
}
