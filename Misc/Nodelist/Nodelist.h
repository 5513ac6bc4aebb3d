#pragma once
// CNodelist: the common base of the nodelist readers (FrontDoor, Version 7 and
// Version 7+). It keeps the nodelist directory, the base name of the raw
// nodelist files and the node found last, and parses one line of a raw
// nodelist. FindFidoAddr and NodelistAvail are the way the rest of the system
// reaches the readers: they pick one by the configured nodelist type.

#include "FidoNode.h"
#include "IString.h"
#include "KeptFile.h"

#include <map>

// A file of the nodelist that is there but could not be read, and why; no
// fault when error is 0.
struct CNodelistFault {
    IString file;
    int error = 0;

    explicit operator bool() const { return error != 0; }
};

class CNodelist {
public:
    CNodelist();
    virtual ~CNodelist();

    // Reads the node's fields from the raw nodelist line that starts at `offset`
    // (the system-name field); the node's address stays as it is. 1 on success.
    virtual int loadRecord(const char* file, long offset);
    virtual int FindSysop(const char* name);
    virtual int FindAddr(const CFidoAddr& addr);
    virtual int NodelistExists();

    // An empty directory means that there is no nodelist.
    virtual CNodelist& SetPath(const char* directory);
    virtual CNodelist& SetBaseName(const char* name);
    virtual CNodelist& SetFidoNode(const CFidoNode& node);
    // The newest raw nodelist file (base name and a numeric extension) in the
    // nodelist directory; empty when there is none.
    virtual IString& GetFullName(IString& name);
    virtual IString& Path();
    virtual IString& BaseName();
    virtual CFidoNode& FidoNode();

    // The file that kept a lookup since the last call from reading the
    // nodelist, given up by the call; no fault when every file it needed was
    // read or missing.
    CNodelistFault TakeFault();

protected:
    // The file `name` in the nodelist directory, whatever the case of its name
    // there; empty when no nodelist directory is set or nothing is there. A
    // name found is kept as long as something is there: a file that cannot
    // be read is found as well, so that a lookup can tell why it failed.
    IString locate(const char* name) const;
    // Notes the file at path as the lookup's fault when the hold that file
    // failed could not open it although it is there; 0, a lookup's failure.
    int unreadable(const IString& path, const CKeptFile& file);

private:
    CFidoNode m_node;
    IString m_path;
    IString m_baseName;
    CKeptFile m_raw;
    mutable std::map<IString, IString> m_located;
    CNodelistFault m_fault;
};

// Looks `addr` up in the configured nodelist; on success copies the entry into
// `node` and returns 1, otherwise leaves `node` as it is and returns 0.
int FindFidoAddr(CFidoNode& node, const CFidoAddr& addr);
// Why the last FindFidoAddr of this thread found nothing when a file of the
// nodelist is there but could not be read; no fault after a lookup that
// found the node or had all its files to read (or missing).
CNodelistFault NodelistFault();
// 1 when the index files of the configured nodelist type are there (also
// when one cannot be read, which FindFidoAddr then tells), else 0.
int NodelistAvail();
