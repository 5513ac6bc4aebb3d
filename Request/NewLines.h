#pragma once
// NewLines: the lines that a request adds to a text file that other programs
// read and that a request sent again must not double (a request file,
// FILES.BBS), in the order in which they are to be appended.

#include "IString.h"

#include <string>
#include <unordered_set>
#include <vector>

class NewLines {
public:
    // present: the file's content now.
    explicit NewLines(const IString& present = IString());

    // Adds line (without its line end) unless the file or an earlier add
    // holds it already, as a mailer reads the file (LinesOf).
    void add(const IString& line);
    // The lines, each ending in CR LF, for AppendFile::appendLines. When the
    // file's last line has no line end where a kill of ours can have cut one
    // of these lines short before (KillMayHaveCutAt), the line it begins
    // comes first, so that appending completes it instead of keeping a cut
    // one beside it.
    IString text() const;

private:
    std::unordered_set<std::string> m_known;  // the file's whole lines and the added ones
    std::vector<std::string> m_lines;
    std::string m_cutLine;  // the file's last line when it has no line end and may be cut by us
};
