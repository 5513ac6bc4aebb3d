/*
 * Stores one requested file with chainable setters. Items compare and are keyed by file name
 * alone.
 */
#include "RequestItem.h"

CRequestItem::CRequestItem() : m_fileSize(0) {}

CRequestItem::~CRequestItem() = default;

CRequestItem& CRequestItem::SetFileName(const char* fileName)
{
    m_fileName = fileName;
    return *this;
}

CRequestItem& CRequestItem::SetDescription(const char* description)
{
    m_description = description;
    return *this;
}

CRequestItem& CRequestItem::SetTicArea(const char* ticArea)
{
    m_ticArea = ticArea;
    return *this;
}

CRequestItem& CRequestItem::SetReplaceName(const char* replaceName)
{
    m_replaceName = replaceName;
    return *this;
}

CRequestItem& CRequestItem::SetPassword(const char* password)
{
    m_password = password;
    return *this;
}

// Kept in a 32-bit field; FileSize widens it back to long.
CRequestItem& CRequestItem::SetFileSize(long fileSize)
{
    m_fileSize = static_cast<int32_t>(fileSize);
    return *this;
}

// Description, size, TIC area and password are ignored, so == agrees with key.
bool operator==(const CRequestItem& a, const CRequestItem& b)
{
    return a.FileName() == b.FileName();
}

bool operator!=(const CRequestItem& a, const CRequestItem& b)
{
    return !(a == b);
}

const IString& key(const CRequestItem& item)
{
    return item.FileName();
}
