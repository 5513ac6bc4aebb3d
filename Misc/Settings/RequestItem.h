#pragma once
// CRequestItem: one file the user wants to request from a remote system. The
// pending requests for one system are an ISortedMap<CRequestItem, IString> keyed
// by the file name, so the map holds one item per name, in byte order of the names.

#include "IString.h"

#include <cstdint>

class CRequestItem {
public:
    CRequestItem();
    CRequestItem(const CRequestItem&) = default;
    CRequestItem& operator=(const CRequestItem&) = default;
    virtual ~CRequestItem();

    CRequestItem& SetFileName(const char* fileName);
    CRequestItem& SetDescription(const char* description);
    CRequestItem& SetTicArea(const char* ticArea);
    CRequestItem& SetReplaceName(const char* replaceName);
    CRequestItem& SetPassword(const char* password);
    CRequestItem& SetFileSize(long fileSize);

    // The name as the remote file list gives it; the key.
    const IString& FileName() const { return m_fileName; }
    const IString& Description() const { return m_description; }
    // Empty: the file belongs to no TIC area and gets no TIC file.
    const IString& TicArea() const { return m_ticArea; }
    // Empty: the file replaces none.
    const IString& ReplaceName() const { return m_replaceName; }
    // Empty: no request password.
    const IString& Password() const { return m_password; }
    // Bytes as the file list gives them; 0 when it gives none.
    long FileSize() const { return m_fileSize; }

private:
    IString m_fileName;
    IString m_description;
    IString m_ticArea;
    IString m_replaceName;
    IString m_password;
    int32_t m_fileSize;
};

// Items are equal when their file names are, byte by byte (case distinct).
bool operator==(const CRequestItem& a, const CRequestItem& b);
bool operator!=(const CRequestItem& a, const CRequestItem& b);

const IString& key(const CRequestItem& item);
