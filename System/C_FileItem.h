#pragma once
// C_FileItem: what a directory listing knows of one file, kept as the find
// record of the system the library comes from: packed dates and times (FDATE:
// day, month, year - 1980; FTIME: seconds / 2, minutes, hours), a 32-bit size
// and attribute bits. Dates outside 1980 to 2107 are clamped to the nearest
// date the record can hold.

#include "C_Date.h"
#include "C_String.h"
#include "C_Time.h"

#include <cstdint>
#include <sys/stat.h>

class C_FileItem {
public:
    static constexpr uint32_t readOnly = 0x01;
    static constexpr int maxNameLength = 255;

    C_FileItem();
    // The entry name in a directory and the status of the file it names.
    // Linux keeps no creation time: the last status change stands in for it.
    // Sizes of 4 GiB and more read as 0xFFFFFFFF.
    C_FileItem(const char* name, const struct stat& status);

    C_String Name() const;
    uint32_t Size() const { return m_size; }
    uint32_t Attribs() const { return m_attributes; }
    C_Date CreationDate() const { return dateOf(m_creationDate); }
    C_Date LastAccessDate() const { return dateOf(m_accessDate); }
    C_Date LastWriteDate() const { return dateOf(m_writeDate); }
    C_Time CreationTime() const { return timeOf(m_creationTime); }
    C_Time LastAccessTime() const { return timeOf(m_accessTime); }
    C_Time LastWriteTime() const { return timeOf(m_writeTime); }

private:
    static C_Date dateOf(uint16_t fdate);
    static C_Time timeOf(uint16_t ftime);

    uint32_t m_nextEntry = 0;
    uint16_t m_creationDate = 0;
    uint16_t m_creationTime = 0;
    uint16_t m_accessDate = 0;
    uint16_t m_accessTime = 0;
    uint16_t m_writeDate = 0;
    uint16_t m_writeTime = 0;
    uint32_t m_size = 0;
    uint32_t m_allocated = 0;
    uint32_t m_attributes = 0;
    uint8_t m_nameLength = 0;
    char m_name[maxNameLength + 1] = {};
};
