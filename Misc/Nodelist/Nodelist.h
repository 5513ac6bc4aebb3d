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

protected:
    // The file `name` in the nodelist directory, whatever the case of its name
    // there; empty when no nodelist directory is set. A name found is kept as
    // long as the file is there.
    IString locate(const char* name) const;

private:
    CFidoNode m_node;
    IString m_path;
    IString m_baseName;
    CKeptFile m_raw;
    mutable std::map<IString, IString> m_located;
};

// Looks `addr` up in the configured nodelist; on success copies the entry into
// `node` and returns 1, otherwise leaves `node` as it is and returns 0.
int FindFidoAddr(CFidoNode& node, const CFidoAddr& addr);
// 1 when the index files of the configured nodelist type exist, else 0.
int NodelistAvail();
