#pragma once
// ReplacedFileScenario: a file that the program rewrites whole, the previous
// content becoming its backup: the settings (Vesk2.Cfg and Vesk2.Bak), the
// alias list (ALIAS.DAT and ALIAS.BAK) and the auto-request list (MAGIC.DAT
// and MAGIC.BAK), each written by the program's own writer into a directory
// that holds an older file and backup.

#include "VersionedScenario.h"

#include <functional>
#include <memory>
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

    std::string name() const override { return m_name; }
    void prepare(const std::filesystem::path& dir) override;
    int write(const std::filesystem::path& dir) override;

protected:
    std::string backedUpFile(const std::string& relativePath) const override;

private:
    std::string m_name;
    std::string m_file;
    std::string m_backup;
    Writer m_writer;
    bool m_hardLinks = true;
};

// The settings, the alias list, the auto-request list and a file area's
// FILES.BBS. Call once the Qt
// application exists: the auto-request list is written by its dialog.
std::vector<std::unique_ptr<Scenario>> ReplacedFileScenarios();
