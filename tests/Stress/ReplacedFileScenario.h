#pragma once
// ReplacedFileScenario: a file that the program rewrites whole, the previous
// content becoming its backup: the settings (Vesk2.Cfg and Vesk2.Bak), the
// alias list (ALIAS.DAT and ALIAS.BAK) and the auto-request list (MAGIC.DAT
// and MAGIC.BAK), each written by the program's own writer into a directory
// that holds an older file and backup.
//
// Behind a link, the file and its backup lie in a folder of their own
// (dotfiles/vesk/, as a dotfile manager keeps them) and the program folder
// (vesk2/) holds only the user's symbolic link to the file. The rewrite
// goes through the link: the link stays as it was, its target takes the
// new content, and the backup and the temporary files stay beside the
// target; the program folder gets nothing else.

#include "VersionedScenario.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ReplacedFileScenario : public VersionedScenario {
public:
    // Writes the new content into the program directory dir; false when the
    // writer reported a failure.
    using Writer = std::function<bool(const std::filesystem::path& dir)>;

    // An empty backup: the file has none.
    ReplacedFileScenario(std::string name, std::string file, std::string backup, Writer writer);
    // Makes every hard link fail in the write, as on a file system without
    // them.
    ReplacedFileScenario& withoutHardLinks();
    // How the link names its target: "../dotfiles/vesk/Vesk2.Cfg", or the
    // target's absolute path.
    enum class LinkText { relative, absolute };
    // Puts the file behind a link of the user's (see above).
    ReplacedFileScenario& behindLink(LinkText text);

    std::string name() const override { return m_name; }
    void prepare(const std::filesystem::path& dir) override;
    int write(const std::filesystem::path& dir) override;
    void checkHindered(const std::filesystem::path& dir, const WriteOutcome& outcome,
                       Findings& findings) const override;
    void checkResent(const std::filesystem::path& dir, const WriteOutcome& hindered,
                     Findings& findings) const override;

protected:
    std::string backedUpFile(const std::string& relativePath) const override;

private:
    // The folder below dir that the program works in, and the one that
    // holds the file and its backup.
    std::filesystem::path programFolder(const std::filesystem::path& dir) const;
    std::filesystem::path fileFolder(const std::filesystem::path& dir) const;
    // The path of a file of the file's folder relative to dir, as the
    // snapshots name it.
    std::string inFileFolder(const std::string& name) const;
    std::string linkText(const std::filesystem::path& dir) const;
    // Behind a link: the link is there with its text and nothing else in
    // the program folder; after a rewrite that completed (rewritten) the
    // target holds new content and its old content became the backup
    // beside it.
    void checkLink(const std::filesystem::path& dir, bool rewritten, Findings& findings) const;

    std::string m_name;
    std::string m_file;
    std::string m_backup;
    Writer m_writer;
    bool m_hardLinks = true;
    std::optional<LinkText> m_link;
};

// The settings, the alias list (also without hard links), both also behind a
// link, the auto-request list and a file area's FILES.BBS. Call once the Qt
// application exists: the auto-request list is written by its dialog.
std::vector<std::unique_ptr<Scenario>> ReplacedFileScenarios();
