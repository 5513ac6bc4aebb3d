#pragma once
// C_Directory: lists the regular files whose names match a search pattern: a
// directory path with a wild-card pattern as its last part ("dir/*.zip"; a
// pattern alone means the current directory). Hidden files (names starting
// with ".") and everything that is not a regular file (directories, devices,
// sockets, dangling links) are left out; a link to a regular file is listed
// with the file's data. The entries keep the order the file system gives.

#include "C_Base.h"
#include "C_FileItem.h"
#include "C_List.h"

class C_Directory : public C_Base {
public:
    C_Directory();
    ~C_Directory() override;
    C_Directory(const C_Directory&) = delete;
    C_Directory& operator=(const C_Directory&) = delete;

    // Replaces the listing; 1 when it holds at least one entry. A directory
    // that does not exist or cannot be read gives an empty listing.
    int Read(const char* spec);

    // The first entry into item, 1; 0 with item unchanged on an empty listing.
    int First(C_FileItem& item)
    {
        m_iterator.SetToFirst();
        return take(item);
    }
    // The entry after the last one given; 0 after the end, until First.
    int Next(C_FileItem& item)
    {
        m_iterator.SetToNext();
        return take(item);
    }

private:
    int take(C_FileItem& item)
    {
        if (!m_iterator.IsValid())
            return 0;
        item = *m_iterator.Item();
        return 1;
    }

    C_List<C_FileItem> m_list;
    C_ListIterator<C_FileItem> m_iterator;
};
