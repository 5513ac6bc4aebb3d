#include "Nodelist.h"

#include "DirectorySearch.h"
#include "FileStatus.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

namespace {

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

// Reads the line at offset as CFile::Gets does: LF ends it and is not stored, CR
// is dropped wherever it stands, at most size - 1 bytes are stored. Returns the
// bytes consumed, 0 at the end of the file.
long ReadLine(CKeptFile& file, long offset, char* line, int size)
{
    int stored = 0;
    long consumed = 0;
    char chunk[rawLineSize];
    long got;
    for (long at = offset; (got = file.ReadAt(at, chunk, sizeof chunk)) > 0; at += got) {
        for (long i = 0; i < got; ++i) {
            ++consumed;
            if (chunk[i] == '\n') {
                line[stored] = '\0';
                return consumed;
            }
            if (chunk[i] != '\r' && stored < size - 1)
                line[stored++] = chunk[i];
        }
        // The rest of an overlong line is skipped: it cannot add to what is stored.
        if (stored == size - 1)
            break;
    }
    line[stored] = '\0';
    return consumed;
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
    const CKeptFile::Hold raw(m_raw, file);
    if (!raw)
        return unreadable(file, m_raw);
    char line[rawLineSize];
    if (ReadLine(m_raw, offset, line, sizeof line) == 0)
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
    m_located.clear();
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

CNodelistFault CNodelist::TakeFault()
{
    return std::exchange(m_fault, CNodelistFault());
}

IString CNodelist::locate(const char* name) const
{
    if (m_path.length() == 0)
        return IString();
    // Finding a name whatever its case may read the whole directory. A link
    // that leads nowhere counts as nothing there.
    IFileStatus status;
    IString& known = m_located[name];
    if (!QueryFileStatus(known, status)) {
        const IString found = FindFileIgnoringCase(m_path, name);
        known = QueryFileStatus(found, status) ? found : IString();
    }
    return known;
}

int CNodelist::unreadable(const IString& path, const CKeptFile& file)
{
    if (file.Error() != 0 && file.Error() != ENOENT)
        m_fault = CNodelistFault{path, file.Error()};
    return 0;
}
