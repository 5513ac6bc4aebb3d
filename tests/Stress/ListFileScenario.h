#pragma once
// ListFileScenario: the area-title and bookmark files of the aliases, saved
// anew as a browser saves them, and ALIAS.DAT written with their new names by
// the alias list, which then removes the files that no alias names. Their
// names come from the clock, so the files are checked by what ALIAS.DAT
// names: every named file exists and holds its old or its new titles or
// bookmarks, and after the resend no file of the browser's form is left that
// no alias names.

#include "Scenario.h"

#include <string>
#include <vector>

class ListFileScenario : public Scenario {
public:
    std::string name() const override { return "titles and bookmarks"; }
    void prepare(const std::filesystem::path& dir) override;
    int write(const std::filesystem::path& dir) override;
    void learn(const std::filesystem::path& dir, bool beforeWrite) override;
    long largestFile() const override { return m_largestFile; }
    void checkHindered(const std::filesystem::path& dir, const WriteOutcome& outcome,
                       Findings& findings) const override;
    void checkResent(const std::filesystem::path& dir, const WriteOutcome& hindered,
                     Findings& findings) const override;

private:
    // Whether the alias file holds the aliases, apart from their list files.
    bool holdsTheAliases(const std::filesystem::path& aliasFile) const;
    // ALIAS.DAT holds the aliases, and every file it names holds one of the
    // versions; findings for the rest.
    void checkNamedFiles(const std::filesystem::path& dir, bool mayBeOld, bool mayBeNew, Findings& findings) const;

    std::vector<std::string> m_aliases;  // without their list files
    std::string m_oldAliasFile;
    std::string m_oldBackup;
    std::string m_newTitles;
    std::string m_newBookmarks;
    long m_largestFile = 0;
};
