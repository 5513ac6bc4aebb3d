/*
 * One archive member's record, filled by the readers through chained setters that turn DOS packed
 * words into IDate and ITime. The key function exposes the name to sorted collections.
 */
#include "ArchiveItem.h"

#include "DosPackedTime.h"

#include <algorithm>

CArchiveItem::CArchiveItem() : m_fileDate(IDate::today()), m_fileTime(ITime::now())
{
}

CArchiveItem& CArchiveItem::SetFileName(const IString& name)
{
    m_fileName = name;
    return *this;
}

CArchiveItem& CArchiveItem::SetFileSize(long size)
{
    m_fileSize = size;
    return *this;
}

CArchiveItem& CArchiveItem::SetFileDate(uint16_t dosDate)
{
    const DosDate date = FromDosPackedDate(dosDate);
    // The month is clamped first because daysInMonth needs a valid one. A stored month 0 becomes
    // 1, and day 30 of month 2 becomes that month's last day.
    const auto month = static_cast<IDate::Month>(std::clamp(date.month, 1, 12));
    const int day = std::clamp(date.day, 1, IDate::daysInMonth(month, date.year));
    m_fileDate = IDate(month, day, date.year);
    return *this;
}

CArchiveItem& CArchiveItem::SetFileTime(uint16_t dosTime)
{
    const DosTime time = FromDosPackedTime(dosTime);
    m_fileTime = ITime(time.hour * 3600L + time.minute * 60L + time.second);
    return *this;
}

bool CArchiveItem::operator==(const CArchiveItem& other) const
{
    return m_fileName == other.m_fileName && m_fileSize == other.m_fileSize
           && m_fileDate == other.m_fileDate && m_fileTime == other.m_fileTime;
}

// A sorted map keyed by this treats two members with the same name as one key.
const IString& key(const CArchiveItem& item)
{
    return item.FileName();
}
