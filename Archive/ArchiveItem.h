#pragma once
// One member of an archive as its directory records it: name, unpacked size, date, time.

#include "IDate.h"
#include "IString.h"
#include "ITime.h"

#include <cstdint>

class CArchiveItem {
public:
    CArchiveItem(); // empty name, size 0, today's date and the current time

    const IString& FileName() const { return m_fileName; }
    CArchiveItem& SetFileName(const IString& name);
    long FileSize() const { return m_fileSize; }
    CArchiveItem& SetFileSize(long size);
    const IDate& FileDate() const { return m_fileDate; }
    // From a DOS packed date; a month or day outside its range is brought into it.
    CArchiveItem& SetFileDate(uint16_t dosDate);
    const ITime& FileTime() const { return m_fileTime; }
    // From a DOS packed time; 60 or 62 seconds carry over, past midnight wraps to 0.
    CArchiveItem& SetFileTime(uint16_t dosTime);

    bool operator==(const CArchiveItem& other) const;

private:
    IString m_fileName;
    long m_fileSize = 0;
    IDate m_fileDate;
    ITime m_fileTime;
};

// Collections of members are keyed by the name.
const IString& key(const CArchiveItem& item);
