#pragma once
// IStringTable: the numbered texts of a resource library, read without the
// window system, so that core code (the request log's labels) finds them in a
// program that shows no window.
//
// The table of the library "VESK2" is the file VESK2.str in the directory of
// the executable: one string a line, "id<TAB>text", in UTF-8, with "\n" for a
// line end and "\\" for a backslash; empty lines and lines that start with "#"
// are comments. Texts come out in code page 437.

#include "IString.h"

#include <map>
#include <string>

class IStringTable {
public:
    // A table without strings.
    IStringTable() = default;
    // The table of the named library; without strings when its file is missing.
    explicit IStringTable(const char* libraryName);
    // The table held by text in the file format above.
    static IStringTable fromText(const std::string& text);

    // The text of a string; empty when the table holds none with this id.
    IString loadString(unsigned long id) const;
    bool hasString(unsigned long id) const { return m_strings.count(id) != 0; }

    // The table of the user resource library, from which every later load by
    // number takes its strings; the program names the library at start. Until
    // then the table holds no strings.
    static void setUserLibrary(const char* libraryName);
    static IString loadUserString(unsigned long id);

private:
    std::map<unsigned long, IString> m_strings;
};
