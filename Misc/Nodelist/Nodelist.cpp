#include "Nodelist.h"

#include "DirectorySearch.h"
#include "File.h"

#include <cstring>
#include <ctime>

namespace {

constexpr long fileBufferSize = 32768;
constexpr int rawLineSize = 512;

// Cuts the next comma-separated field off `rest`; empty once the line is used up.
IString NextField(const char*& rest)
{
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
    return text.change("_", " ");
}

// Last-write times count in two-second units, as FAT directories keep them.
long long TwoSecondUnits(std::time_t time)
{
    return static_cast<long long>(time) / 2;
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
    long long newestTime = 0;
    long newestNumber = -1;
    for (const IFileStatus& file : FindFiles(m_path + m_baseName + ".???")) {
        IString extension = file.name.subString(file.name.indexOf('.') + 1);
        if (!extension.isDigits())
            continue;
        long long units = TwoSecondUnits(file.lastWrite);
        long number = extension.asInt();
        if (newestNumber < 0 || units > newestTime || (units == newestTime && number > newestNumber)) {
            newestTime = units;
            newestNumber = number;
            name = m_path + file.name;
        }
    }
    return name;
}

IString CNodelist::locate(const char* name) const
{
    if (m_path.length() == 0)
        return IString();
    IString found = FindFileIgnoringCase(m_path, name);
    return FileExists(found) ? found : IString();
}
