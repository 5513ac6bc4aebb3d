#pragma once
// VersionedScenario: a scenario whose files are checked against the two
// versions an unhindered write shows, the files before it and after it.
// How a file is compared depends on its kind:
//  - whole: byte for byte its old version (or absent, when it was) or its
//    new one;
//  - log: the old log and after it nothing or request blocks, each equal to
//    the one a whole write adds but for the time and date (or to its header
//    alone, which a failed request leaves);
//  - scanned: a new file that others scan the directory for, named by the
//    moment it was written (TIC files, netmail messages): each one equals a
//    file of the new version in what identifies it, and after the resend
//    each of those is there exactly once;
//  - backup: as whole after the hindered write; after the resend, which
//    makes a backup again, the new version's backup or its file;
//  - flag and temporary: a mailer's busy flag and the program's temporary
//    files, left only by a writer that was killed, and gone after the resend.
// A file may be best effort: a whole write that ran short of room may have
// left it unchanged (a log without the request's block, a scanned file
// missing), but never with a part of what it adds. Only a kill may leave such
// a part in a file that grows at its end, cut at a page boundary of the file:
// inside a write, which it stops there, or after a write that ran short of
// room on a full disk (which ends there too) and before the writer cut it
// back. After the resend, only the log may still
// hold it, since the resend's block differs from it in the time; a whole
// file has the part completed.

#include "DirectorySnapshot.h"
#include "Scenario.h"

#include <set>
#include <string>

class VersionedScenario : public Scenario {
public:
    void learn(const std::filesystem::path& dir, bool beforeWrite) override;
    long largestFile() const override;
    void checkHindered(const std::filesystem::path& dir, const WriteOutcome& outcome,
                       Findings& findings) const override;
    void checkResent(const std::filesystem::path& dir, const WriteOutcome& hindered,
                     Findings& findings) const override;

protected:
    enum class Kind { whole, backup, log, scanned, flag, temporary };
    // Here: temporary for the program's temporary form, backup for the
    // backups, whole for the rest.
    virtual Kind kindOf(const std::string& relativePath) const;
    // The file whose backup the file is; empty when it is none.
    virtual std::string backedUpFile(const std::string& relativePath) const;
    // What identifies a scanned file; here its bytes.
    virtual std::string identity(const std::string& relativePath, const std::string& bytes) const;
    // Whether a whole write may leave the file unchanged when it runs short
    // of room; here none.
    virtual bool bestEffort(const std::string& relativePath) const;

private:
    void checkWhole(const std::string& path, const DirectorySnapshot& now, bool mayBeOld, bool mayBeNew,
                    Findings& findings) const;
    // The blocks the log holds beyond its old content: "W" for the block of
    // a whole write, "H" for its header alone, "C" for its beginning cut
    // short, one letter each; "?" when they are anything else.
    std::string logBlocks(const std::string& path, const DirectorySnapshot& now) const;
    // Findings when the log's blocks are none of those allowed.
    void checkLog(const std::string& path, const DirectorySnapshot& now, const std::set<std::string>& allowed,
                  Findings& findings) const;
    // The identities of the scanned files that now has and before had not.
    std::vector<std::string> newScanned(const DirectorySnapshot& now) const;
    // The identities of the scanned files that a whole write adds; with
    // bestEffort false only those that are not best effort.
    std::multiset<std::string> expectedScanned(bool withBestEffort = true) const;
    // Whether the file is its old version with the beginning of what a whole
    // write adds, cut short.
    bool isCutAddition(const std::string& path, const DirectorySnapshot& now) const;
    // Whether the write may have left the file as it was because it is best
    // effort and the write ran short of room.
    bool bestEffortMayBeOld(const std::string& relativePath, const WriteOutcome& outcome) const;

    DirectorySnapshot m_before;
    DirectorySnapshot m_after;
};
