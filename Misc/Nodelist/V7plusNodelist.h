#pragma once
// CV7plusNodelist: the Version 7 reader with the Version 7+ extension NODEX.DTP,
// which keeps each node's raw nodelist line; the node's flags are taken from it.
// Lookups work without NODEX.DTP; the flags then stay empty.

#include "V7Nodelist.h"

class CV7plusNodelist : public CV7Nodelist {
public:
    CV7plusNodelist();
    ~CV7plusNodelist() override;

    // A Version 7 record, with the flags found through the pointer packed behind its city.
    int loadRecord(const char* file, long offset) override;
    // Sets the node's flags from the NODEX.DTP line that `pointer` (eight hex
    // digits) leads to, or from the modem type when NODEX.DTP has no header.
    void processFlags(_vers7& fixed, char* pointer, CFidoNode& node);
    // The flags text of a raw nodelist line: its fields from the eighth on.
    int processRaw(char* line, IString& flags);

private:
    CKeptFile m_dtp;  // NODEX.DTP, kept open between lookups
};
