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
// used rather than doubled. The mailer may run as another user of the same
// group: request files, which may carry passwords, are open to the group but
// not to others.
//
// The mailer works beside us: the node's busy flag is made before any of its
// files is touched and removed when the request is through, and the lines of
// a request go into the request file in one write. A line that the request
// file holds already is not written twice.

#include "AppendFile.h"
#include "BusyFlag.h"
#include "HeldDirectory.h"
#include "IString.h"
#include "Request.h"

#include <vector>

class CBinkleyRequest : public CRequest {
public:
    CBinkleyRequest();
    ~CBinkleyRequest() override;

protected:
    // Builds the outbound path and the base name, goes down into the zone
    // and point directories, creating missing ones, and takes the node's
    // busy flag. 1 when it holds the flag.
    int initRequest() override;
    // One line: the file name, " !" and the password when there is one, CR LF;
    // kept until endRequest.
    int addItem(const CRequestItem& item) override;
    // Appends the lines to the request file and makes the flow file exist,
    // keeping what it holds. 1 when both are written.
    int endRequest() override;
    // Cuts the request file back to what it held before, removes a request
    // or flow file, gives up the busy flag and removes the directories this
    // request created.
    void undoRequest() override;
    // Gives up the request file and the busy flag.
    void releaseOutput() override;

    // The outbound (or secure outbound) directory of the settings for this
    // alias, ending in "/" unless it is not set.
    IString outboundDirectory() const;
    // The outbound directory the alias uses, when it is not set.
    const char* missingSetting() const override;
    // The point number in eight lower-case hexadecimal digits for a point,
    // else net and node in four each.
    IString baseName() const;
    // The path of name in directory: the entry of that name in any letter
    // case when there is one, else directory + name.
    static IString pathIn(const IString& directory, const IString& name);

    // Takes the busy flag of the node of outbound path and base name; false
    // when the mailer keeps it or it cannot be made.
    bool takeBusyFlag();
    // Appends the lines of this request that outbound path + base name +
    // ".req" does not hold yet, in one write, creating the file when it does
    // not exist. An existing file is never emptied, and a password goes only
    // into a file that others may not read.
    bool writeRequestFile();
    // Holds the outbound directory at path, the user's setting or the folder
    // that holds it (empty: the program folder), which is made
    // first when it is missing and createMissing asks for it, and makes it
    // the outbound path. False when it cannot be held.
    bool enterOutbound(const IString& path, bool createMissing);
    // Goes down into the directory name (in any letter case) of the outbound
    // path, through the descriptor of the directory held last, and makes it
    // the outbound path; a missing one is made and remembered for
    // undoRequest. Another account of the mailer's group can put a link at
    // such a name: one is never followed, so nothing of a request lands
    // outside the outbound. False when the name holds anything but a
    // directory or it cannot be made.
    bool enterDirectory(const IString& name);

    // Reaches the held directory the files go into, ends in "/".
    IString m_outboundPath;
    // A path under the outbound path as the user knows it: the folders
    // entered, named from the outbound of the settings.
    IString shownPath(const IString& path) const;
    IString m_baseName;

private:
    // The flow file's extension by the alias's netmail attributes and flags:
    // hold, then immediate or crash, then direct, else normal.
    IString flowExtension() const;

    std::vector<IString> m_lines;  // of this request, without line ends
    bool m_carriesPassword = false;  // a line of this request holds a password
    // From the outbound down to the directory of the output; the files in it
    // are reached through these, so they go last.
    std::vector<HeldDirectory> m_directories;
    BusyFlag m_busyFlag;
    AppendFile m_requestFile;
    IString m_createdFlowFile;
    std::vector<IString> m_createdDirectories;
    IString m_shownOutboundPath;  // the outbound path by the names entered, ends in "/"
};
