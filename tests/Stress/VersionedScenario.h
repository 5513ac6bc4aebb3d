#pragma once
// VersionedScenario: a scenario whose files are checked against the two
// versions an unhindered write shows, the files before it and after it.
// How a file is compared depends on its kind:
//  - whole: byte for byte its old version (or absent, when it was) or its
//    new one;
//  - log: the old log and after it nothing or whole request blocks;
//  - scanned: a new file that others scan the directory for, named by the
//    moment it was written (TIC files, netmail messages): each one equals a
//    file of the new version in what identifies it, and after the resend
//    each of those is there exactly once;
//  - backup: as whole after the hindered write; after the resend, which
//    makes a backup again, the new version's backup or its file;
//  - flag and temporary: a mailer's busy flag and the program's temporary
//    files, left only by a writer that was killed, and gone after the resend.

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
    void checkResent(const std::filesystem::path& dir, Findings& findings) const override;

protected:
    enum class Kind { whole, backup, log, scanned, flag, temporary };
    // Here: temporary for the program's temporary form, backup for the
    // backups, whole for the rest.
    virtual Kind kindOf(const std::string& relativePath) const;
    // The file whose backup the file is; empty when it is none.
    virtual std::string backedUpFile(const std::string& relativePath) const;
    // What identifies a scanned file; here its bytes.
    virtual std::string identity(const std::string& relativePath, const std::string& bytes) const;

private:
    void checkWhole(const std::string& path, const DirectorySnapshot& now, bool mayBeOld, bool mayBeNew,
                    Findings& findings) const;
    void checkLog(const std::string& path, const DirectorySnapshot& now, bool mustHaveGrown,
                  Findings& findings) const;
    // The identities of the scanned files that now has and before had not.
    std::vector<std::string> newScanned(const DirectorySnapshot& now) const;
    // The identities of the scanned files that a whole write adds.
    std::multiset<std::string> expectedScanned() const;

    DirectorySnapshot m_before;
    DirectorySnapshot m_after;
};
