/*
 * Turns a file's stat record into the packed find-record form. Each of the three timestamps is
 * converted to local time and packed into a 16-bit date and a 16-bit time. Sizes are clamped to 32
 * bits and the name is copied up to a fixed limit. The accessors unpack the stamps again on
 * demand.
 */
#include "C_FileItem.h"

#include <cstring>
#include <ctime>

namespace {

constexpr int dosEpochYear = 1980;
constexpr int lastDosYear = dosEpochYear + 127;
constexpr uint32_t largestSize = 0xFFFFFFFF;

struct PackedStamp {
    uint16_t date;
    uint16_t time;
};

// The local date and time of a file time, clamped into the packed range.
PackedStamp pack(const struct timespec& when)
{
    std::tm local{};
    time_t seconds = when.tv_sec;
    if (!::localtime_r(&seconds, &local))
        return {uint16_t(1 << 5 | 1), 0};
    int year = local.tm_year + 1900;
    if (year < dosEpochYear)
        return {uint16_t(1 << 5 | 1), 0};
    if (year > lastDosYear)
        return {uint16_t((lastDosYear - dosEpochYear) << 9 | 12 << 5 | 31), uint16_t(23 << 11 | 59 << 5 | 29)};
    uint16_t date = uint16_t((year - dosEpochYear) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
    // Seconds are kept in two-second steps. For example, 14:30:45 packs as 14<<11 | 30<<5 | 22 and
    // reads back as 14:30:44.
    uint16_t time = uint16_t(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    return {date, time};
}

} // namespace

C_FileItem::C_FileItem() = default;

C_FileItem::C_FileItem(const char* name, const struct stat& status)
{
    PackedStamp created = pack(status.st_ctim);
    PackedStamp accessed = pack(status.st_atim);
    PackedStamp written = pack(status.st_mtim);
    m_creationDate = created.date;
    m_creationTime = created.time;
    m_accessDate = accessed.date;
    m_accessTime = accessed.time;
    m_writeDate = written.date;
    m_writeTime = written.time;
    m_size = status.st_size < 0 ? 0 : uint64_t(status.st_size) > largestSize ? largestSize : uint32_t(status.st_size);
    uint64_t allocated = uint64_t(status.st_blocks) * 512;
    m_allocated = allocated > largestSize ? largestSize : uint32_t(allocated);
    m_attributes = status.st_mode & S_IWUSR ? 0 : readOnly;
    // At most 255 characters are copied, so the terminator always fits in the 256-byte buffer.
    size_t length = ::strnlen(name, maxNameLength);
    std::memcpy(m_name, name, length);
    m_name[length] = '\0';
    m_nameLength = uint8_t(length);
}

C_String C_FileItem::Name() const
{
    return C_String(m_name);
}

C_Date C_FileItem::dateOf(uint16_t fdate)
{
    return C_Date((fdate >> 9) + dosEpochYear, C_Date::Month((fdate >> 5) & 15), fdate & 31);
}

C_Time C_FileItem::timeOf(uint16_t ftime)
{
    return C_Time(ftime >> 11, (ftime >> 5) & 63, (ftime & 31) * 2);
}
