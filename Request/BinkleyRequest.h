#pragma once
// CBinkleyRequest: a file request for the mailers that keep an outbound
// directory in the BinkleyTerm manner (BinkleyTerm, McMail, Xenia, LoraBBS,
// Cantaloup, and binkd and its kin on Linux). The request is a request file
// named after the remote node in hexadecimal, one wanted file a line, beside
// an empty flow file of the same name whose extension gives the flavour of
// the call. Nodes of another zone than the primary own address live in the
// zone's own outbound ("outbound.001/"), points in a directory of their node
// ("0069002a.pnt/").
//
// Every name is written in lower case, as the Linux mailers build them (binkd
// and ifcico look for nothing else); DOS and OS/2 mailers ignore the case. A
// file of the right name that another program wrote in other letter case is
// used rather than doubled. The mailer may run as another user: the files are
// created with the ordinary permissions.

#include "File.h"
#include "IString.h"
#include "Request.h"

#include <vector>

class CBinkleyRequest : public CRequest {
public:
    CBinkleyRequest();
    ~CBinkleyRequest() override;

protected:
    // Builds the outbound path and the base name, creates missing zone and
    // point directories and opens the request file for appending. 1 when the
    // request file is open.
    int initRequest() override;
    // One line: the file name, " !" and the password when there is one, CR LF.
    // 0 when the line did not reach the file completely.
    int addItem(const CRequestItem& item) override;
    // Closes the request file and makes the flow file exist, keeping what it
    // holds. 1 when the request file closed cleanly and the flow file could
    // be opened or created.
    int endRequest() override;
    // Cuts the request file back to what it held before, removes a request
    // or flow file and the directories this request created.
    void undoRequest() override;

    // The outbound (or secure outbound) directory of the settings for this alias.
    IString outboundDirectory() const;
    // The outbound directory the alias uses, when it is not set.
    const char* missingSetting() const override;
    // The point number in eight lower-case hexadecimal digits for a point,
    // else net and node in four each.
    IString baseName() const;
    // The path of name in directory: the entry of that name in any letter
    // case when there is one, else directory + name.
    static IString pathIn(const IString& directory, const IString& name);

    // Opens outbound path + base name + ".req" so that new lines go behind
    // those already there, creating it when it does not exist. An existing
    // file that cannot be opened (the mailer holds it) is never emptied.
    bool openRequestFile();
    // Creates a missing directory, remembered for undoRequest; true when the
    // directory exists afterwards.
    bool makeDirectory(const IString& path);
    // False when the system reported an error on closing.
    bool closeRequestFile();

    IString m_outboundPath;  // ends in "/"
    IString m_baseName;

private:
    // The flow file's extension by the alias's netmail attributes and flags:
    // hold, then immediate or crash, then direct, else normal.
    IString flowExtension() const;

    CFile m_requestFile;
    IString m_requestPath;           // empty until the request file is open
    bool m_requestFileCreated = false;
    long m_requestFileLength = 0;    // before this request
    IString m_createdFlowFile;
    std::vector<IString> m_createdDirectories;
};
