/*
 * Loads a Version 7 record through the base class, then takes the first eight characters of the
 * text behind the city as a pointer into NODEX.DTP. processFlags adds skips from the file's
 * six-byte header to that pointer and reads a raw nodelist line stored after a length word.
 * processRaw keeps that line's fields from the eighth on as the node's flags. A NODEX.DTP shorter
 * than its header gives flags built from the record's modem-type bits instead.
 */
#include "V7plusNodelist.h"

#include "ByteOrder.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int pointerLength = 8;

// Byte 3 of this header is added to every pointer; byte 4 is also added for nodes without
// pointFlag.
constexpr long headerSize = 6;
constexpr int pointSkipOffset = 3;
constexpr int nodeSkipOffset = 4;
// A length word of this value leaves the node's flags unchanged.
constexpr uint16_t noLine = 0xFFFF;

// Keyword, node number, system name, location, sysop, phone and speed.
constexpr int fieldsBeforeFlags = 7;

struct ModemFlag {
    uint8_t bit;
    const char* text;
};

// The texts are appended in this order with no separator; for example, a modem type of 0x21 gives
// "V29HST".
constexpr ModemFlag modemFlags[] = {
    {0x20, "V29"}, {0x40, "V32"}, {0x80, "V33"}, {0x08, "V42"},
    {0x04, "V42B"}, {0x10, "H96"}, {0x01, "HST"}, {0x02, "PEP"},
};

// The first character may be a blank; the other seven must be hex digits.
bool IsPointer(const char* pointer)
{
    // The copy in loadRecord holds at most eight characters, so a trailer fails here only when it
    // is shorter than eight.
    if (std::strlen(pointer) != pointerLength)
        return false;
    for (int i = 1; i < pointerLength; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(pointer[i])))
            return false;
    return true;
}

} // namespace

CV7plusNodelist::CV7plusNodelist() = default;

CV7plusNodelist::~CV7plusNodelist() = default;

int CV7plusNodelist::loadRecord(const char* file, long offset)
{
    Record record;
    if (!readRecord(file, offset, record))
        return 0;
    // Zero-filled one byte past pointerLength, so the copy stays terminated even when strncpy
    // fills all eight bytes.
    char pointer[pointerLength + 1] = {};
    std::strncpy(pointer, record.trailer, pointerLength);
    // Without a valid pointer, processFlags is skipped and the node goes on as readRecord filled
    // it.
    if (IsPointer(pointer))
        processFlags(record.fixed, pointer, record.node);
    SetFidoNode(record.node);
    return 1;
}

void CV7plusNodelist::processFlags(_vers7& fixed, char* pointer, CFidoNode& node)
{
    const CKeptFile::Hold dtp(m_dtp, locate("NODEX.DTP"));
    if (!dtp)
        return;

    uint8_t header[headerSize];
    // A file too short for the header falls back to flags from the modem-type bits.
    if (m_dtp.ReadAt(0, header, headerSize) != headerSize) {
        IString flags;
        for (const ModemFlag& flag : modemFlags)
            if (fixed.modemType & flag.bit)
                flags += flag.text;
        node.SetFlags(flags);
        return;
    }

    unsigned long value = 0;
    if (std::sscanf(pointer, "%8lx", &value) != 1)
        return;
    // Example: pointer " 00001A0" with header bytes 3 = 6 and 4 = 2, for a node that is not a
    // point: 0x1A0 + 6 + 2 = 424.
    long offset = long(value) + header[pointSkipOffset];
    if (!(fixed.nodeFlags & pointFlag))
        offset += header[nodeSkipOffset];
    uint8_t lengthBytes[2];
    if (offset < 0 || m_dtp.ReadAt(offset, lengthBytes, 2) != 2)
        return;
    // The line's length is a little-endian word stored just before the line.
    uint16_t length = ReadLE16(lengthBytes);
    if (length == noLine)
        return;
    // One byte longer than the line and zeroed, so processRaw gets a NUL-terminated line.
    std::vector<char> line(length + 1, '\0');
    if (m_dtp.ReadAt(offset + 2, line.data(), length) != length)
        return;
    IString flags;
    processRaw(line.data(), flags);
    node.SetFlags(flags);
}

int CV7plusNodelist::processRaw(char* line, IString& flags)
{
    int field = 0;
    // A leading comma means an empty keyword, which the loop below would not count, so it is
    // counted here as field 1. Example: ",12,Sys,City,Op,1-555,9600,CM,XA" gives "CM,XA".
    if (*line == ',') {
        field = 1;
        ++line;
    }
    IString result;
    // Fields are the runs between commas; empty ones are not counted.
    for (char* rest = line; *rest;) {
        size_t length = std::strcspn(rest, ",");
        if (length != 0 && ++field > fieldsBeforeFlags) {
            if (result.length() != 0)
                result += ",";
            result += IString(rest, length);
        }
        rest += length;
        if (*rest == ',')
            ++rest;
    }
    flags = result;
    // Always 1; flags is replaced even when the line has no fields past the seventh.
    return 1;
}
