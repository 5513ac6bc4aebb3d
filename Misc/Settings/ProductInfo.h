#pragma once
// CProductInfo: name, copyright, description, version and date of the program and
// the directory it runs in. The one instance is the global `prgInfo`, empty until
// the main program fills it at start-up.

#include "IString.h"

class CProductInfo {
public:
    CProductInfo() = default;
    virtual ~CProductInfo() = default;

    const IString& Name() const { return m_name; }
    const IString& Copyright() const { return m_copyright; }
    const IString& Description() const { return m_description; }
    const IString& Version() const { return m_version; }
    const IString& Date() const { return m_date; }
    // The program directory, ending in "/" once set, so that a file name can be
    // appended directly (the settings file lives there).
    const IString& Directory() const { return m_directory; }

    CProductInfo& SetName(const char* name) { m_name = name; return *this; }
    CProductInfo& SetCopyright(const char* copyright) { m_copyright = copyright; return *this; }
    CProductInfo& SetDescription(const char* description) { m_description = description; return *this; }
    CProductInfo& SetVersion(const char* version) { m_version = version; return *this; }
    CProductInfo& SetDate(const char* date) { m_date = date; return *this; }
    CProductInfo& SetDirectory(const char* directory)
    {
        m_directory = directory;
        if (m_directory.length() && m_directory[m_directory.length()] != '/')
            m_directory += "/";
        return *this;
    }

private:
    IString m_name;
    IString m_copyright;
    IString m_description;
    IString m_version;
    IString m_date;
    IString m_directory;
};

extern CProductInfo prgInfo;
