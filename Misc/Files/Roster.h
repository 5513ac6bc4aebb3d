#pragma once
// CRoster: looks a file name up in the local file index FILES.VSK, a B-tree of
// the files in the directories that FILES.CTL lists, so that the browser can tell
// when a requested file is already on the own system. The one instance is the
// global `roster`. Both files come from outside and are read with every count,
// offset and name checked: a damaged index finds nothing. Both files stay open
// between lookups, with what was read of them, until they change.

#include "IDate.h"
#include "IString.h"
#include "KeptFile.h"

#include <cstdint>
#include <vector>

class CRoster {
public:
    // The index holds 32 bits of a file's size: its builder stores this, the
    // largest, for a file of that many bytes or more.
    static constexpr uint32_t largestSize = 0xFFFFFFFF;

    // What a lookup finds.
    struct Result {
        IString name;       // as the index stores it, in lower case
        IString directory;  // from FILES.CTL; empty when it does not list the file's directory
        IDate date;
        uint32_t size = 0;  // in bytes; largestSize: at least that many
        int32_t number = 0; // the entry's running number in the index
    };

    CRoster();
    virtual ~CRoster();

    // The directory that holds FILES.VSK and FILES.CTL; a "/" is appended when
    // it does not end in one. Empty: the current directory.
    void SetPath(const char* directory)
    {
        m_directory = directory;
        if (m_directory.length() && m_directory[m_directory.length()] != '/')
            m_directory += "/";
    }
    const IString& Path() const { return m_directory; }

    // 1 when FILES.VSK exists, else 0.
    virtual int IndexExists();
    // 1 and result filled when the name (letters A to Z taken as lower case) is
    // in the index; 0, result unchanged, when it is not or the index cannot be read.
    virtual int FindKey(const char* name, Result* result);

protected:
    // The search of the open index for a prepared key.
    int findKey(const char* key, Result* result);

private:
    // The line of FILES.CTL with that number, from 0, stripped; empty when there is none.
    IString directoryOf(unsigned number);

    IString m_directory;
    CKeptFile m_index;
    CKeptFile m_control;
    // The stripped lines of FILES.CTL as m_control's generation m_linesGeneration held them.
    std::vector<IString> m_lines;
    unsigned long m_linesGeneration = 0;
};

extern CRoster roster;
