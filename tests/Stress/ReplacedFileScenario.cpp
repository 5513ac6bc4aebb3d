/*
 * Builds scenarios in which a writer of the program replaces one file and possibly its backup: the
 * settings, the alias list, a FILES.BBS and MAGIC.DAT. Each ReplacedFileScenario holds a name, a
 * file, a backup and a writer. withoutHardLinks and behindLink change it in place and lengthen its
 * name. prepare writes the old contents and, for a link, a program folder whose file is a symbolic
 * link into another folder. write hands the writer the program folder. The checks add link checks
 * to VersionedScenario's checks. ReplacedFileScenarios returns the full list.
 */
#include "ReplacedFileScenario.h"

#include "TempDir.h"

#include "Alias.h"
#include "AliasFile.h"
#include "AutoRequestDlg.h"
#include "Config.h"
#include "FileCallTrace.h"
#include "FilesBbs.h"
#include "Magic.h"
#include "ProductInfo.h"

namespace fs = std::filesystem;

namespace {

// Enough aliases and entries that a size limit or a full disk can stop the
// write at any of its lines.
constexpr int aliasCount = 60;
constexpr int magicCount = 40;

// These differ from each other, so a content check can tell which one a file holds.
constexpr char oldFile[] = "the file as it was before the write\r\n";
constexpr char oldBackup[] = "its backup\r\n";

// Behind a link: the program folder, and the folder of the file that the
// link leads to, below the trial's directory.
constexpr char linkingProgramFolder[] = "vesk2";
constexpr char linkedFileFolder[] = "dotfiles/vesk";

std::string Directory(const fs::path& dir)
{
    return dir.string() + "/";
}

bool WriteSettings(const fs::path& dir)
{
    // config is shared state, so the AKA list is emptied before adding; otherwise repeated writes
    // in one process would pile up addresses. The function succeeds only when Write returns 0.
    prgInfo.SetDirectory(Directory(dir).c_str());
    config.SetMyName("Gerd Meier").SetInbound("/var/spool/fido/in/").SetOutbound("/var/spool/fido/out/");
    config.SetTicPassword("TICPW").SetMailer(CConfig::mailerBinkleyTerm);
    config.MyAKA().removeAll();
    config.MyAKA().add(CFidoAddr("2:2476/100"));
    config.MyAKA().add(CFidoAddr("21:1/100"));
    return config.Write() == 0;
}

CAlias NumberedAlias(int number)
{
    const std::string text = std::to_string(number);
    CAlias alias;
    alias.SetFidoAddr(("2:2476/" + text).c_str()).SetSystem(("System " + text).c_str());
    alias.SetSysop(("Sysop " + text).c_str()).SetPhone("49-30-1234567");
    return alias;
}

bool WriteAliasList(const fs::path& dir)
{
    std::vector<CAlias> aliases;
    for (int number = 1; number <= aliasCount; ++number)
        aliases.push_back(NumberedAlias(number));
    // Pointers are taken only after the vector is filled, because push_back may reallocate and
    // leave earlier addresses dangling.
    std::vector<const CAlias*> pointers;
    for (const CAlias& alias : aliases)
        pointers.push_back(&alias);
    return AliasFile::Write((Directory(dir) + "ALIAS.DAT").c_str(), (Directory(dir) + "ALIAS.BAK").c_str(),
                            pointers);
}

// The browser entering a file into a file area's FILES.BBS, which it rewrites
// whole without a backup.
bool EnterIntoFileArea(const fs::path& dir)
{
    IString errorText;
    // Only a return value of 1 counts as success.
    return AddFilesBbsEntry(Directory(dir).c_str(), "NEWFILE.ZIP", "A file the sysop put into the area", errorText,
                            0) == 1;
}

// The auto-request dialog with its entries loaded once, from a MAGIC.DAT of
// its own; each write saves them into the directory of the trial.
class MagicListWriter {
public:
    // Writes its own MAGIC.DAT into a private TempDir and points prgInfo there just while the
    // dialog is built. It then restores the copy saved in saved, so the dialog loads once and the
    // global is left as it was.
    MagicListWriter()
    {
        std::string lines;
        for (int number = 1; number <= magicCount; ++number) {
            CMagic magic;
            // number % 7 + 1 spreads the 40 entries over systems 1 to 7; for example, number 7
            // gives 2:2476/1 and number 8 gives 2:2476/2.
            magic.SetFidoAddr(CFidoAddr(("2:2476/" + std::to_string(number % 7 + 1)).c_str()));
            magic.SetMailbox(("System " + std::to_string(number % 7 + 1)).c_str());
            magic.SetFileName(("FILE" + std::to_string(number) + ".ZIP").c_str());
            magic.SetDescription("A file requested again and again");
            const IString line = magic.AsLine();
            lines += std::string(line, line.length()) + "\r\n";
        }
        WriteFileBytes(m_source / "MAGIC.DAT", lines);
        const CProductInfo saved(prgInfo);
        prgInfo.SetDirectory(m_source.dir().c_str());
        m_dialog = std::make_unique<CAutoRequestDlg>(&m_aliases, nullptr);
        prgInfo = saved;
    }

    bool operator()(const fs::path& dir)
    {
        // Only prgInfo is repointed before ReadData, and it is left pointing at the trial's
        // directory.
        prgInfo.SetDirectory(Directory(dir).c_str());
        return m_dialog->ReadData();
    }

private:
    TempDir m_source;
    CAutoRequestDlg::AliasMap m_aliases;
    std::unique_ptr<CAutoRequestDlg> m_dialog;
};

}  // namespace

ReplacedFileScenario::ReplacedFileScenario(std::string name, std::string file, std::string backup, Writer writer)
    : m_name(std::move(name)), m_file(std::move(file)), m_backup(std::move(backup)), m_writer(std::move(writer))
{
}

ReplacedFileScenario& ReplacedFileScenario::withoutHardLinks()
{
    // The suffix keeps the variants apart by name, for example "alias list ALIAS.DAT, no hard
    // links".
    m_name += ", no hard links";
    m_hardLinks = false;
    return *this;
}

ReplacedFileScenario& ReplacedFileScenario::behindLink(LinkText text)
{
    m_name += text == LinkText::relative ? ", behind a relative link" : ", behind an absolute link";
    m_link = text;
    return *this;
}

void ReplacedFileScenario::prepare(const fs::path& dir)
{
    // create_directories also builds the nested dotfiles/vesk.
    fs::create_directories(fileFolder(dir));
    WriteFileBytes(fileFolder(dir) / m_file, oldFile);
    if (!m_backup.empty())
        WriteFileBytes(fileFolder(dir) / m_backup, oldBackup);
    if (m_link) {
        fs::create_directories(programFolder(dir));
        // The link is named like the file, so the writer, given programFolder, reaches the file
        // only through the link.
        fs::create_symlink(linkText(dir), programFolder(dir) / m_file);
    }
}

int ReplacedFileScenario::write(const fs::path& dir)
{
    // The refusal takes effect before the writer runs and covers everything below the trial's
    // directory.
    if (!m_hardLinks)
        RefuseHardLinksBelow(dir);
    return m_writer(programFolder(dir)) ? 0 : 1;
}

void ReplacedFileScenario::checkHindered(const fs::path& dir, const WriteOutcome& outcome, Findings& findings) const
{
    VersionedScenario::checkHindered(dir, outcome, findings);
    // The file counts as rewritten only when the writer ended by itself with exit code 0.
    checkLink(dir, !outcome.killed && outcome.exitCode == 0, findings);
}

void ReplacedFileScenario::checkResent(const fs::path& dir, const WriteOutcome& hindered, Findings& findings) const
{
    VersionedScenario::checkResent(dir, hindered, findings);
    checkLink(dir, true, findings);
}

std::string ReplacedFileScenario::backedUpFile(const std::string& relativePath) const
{
    // Maps the backup's relative path to the file it backs up. For example, behind a link,
    // "dotfiles/vesk/ALIAS.BAK" gives "dotfiles/vesk/ALIAS.DAT". Any other path, or a scenario
    // without a backup, gives an empty string.
    return !m_backup.empty() && relativePath == inFileFolder(m_backup) ? inFileFolder(m_file) : std::string();
}

fs::path ReplacedFileScenario::programFolder(const fs::path& dir) const
{
    return m_link ? dir / linkingProgramFolder : dir;
}

fs::path ReplacedFileScenario::fileFolder(const fs::path& dir) const
{
    return m_link ? dir / linkedFileFolder : dir;
}

std::string ReplacedFileScenario::inFileFolder(const std::string& name) const
{
    return m_link ? std::string(linkedFileFolder) + "/" + name : name;
}

std::string ReplacedFileScenario::linkText(const fs::path& dir) const
{
    // From dir/vesk2, "../dotfiles/vesk/Vesk2.Cfg" resolves to dir/dotfiles/vesk/Vesk2.Cfg.
    if (m_link == LinkText::relative)
        return "../" + inFileFolder(m_file);
    // canonical resolves dir itself, so the text is an absolute path without symbolic links in
    // dir. checkLink expects exactly this text.
    return (fs::canonical(dir) / inFileFolder(m_file)).string();
}

void ReplacedFileScenario::checkLink(const fs::path& dir, bool rewritten, Findings& findings) const
{
    if (!m_link)
        return;
    const fs::path link = programFolder(dir) / m_file;
    const std::string linkName = link.lexically_relative(dir).string();
    std::error_code error;
    // symlink_status does not follow the link, so a regular file written over it shows up as a
    // regular file.
    const fs::file_status status = fs::symlink_status(link, error);
    if (!fs::is_symlink(status)) {
        findings.push_back(linkName + " is " +
                           (fs::is_regular_file(status) ? "a regular file"
                            : fs::exists(status)        ? "no link"
                                                        : "missing") +
                           " where the user's link was");
    } else if (const std::string text = fs::read_symlink(link, error).string(); text != linkText(dir)) {
        findings.push_back(linkName + " leads to \"" + text + "\" instead of \"" + linkText(dir) + "\"");
    }
    // Any other entry in the program folder, such as a backup or temporary file written beside the
    // link, is a finding. If iteration fails, error is set and no entries are visited.
    for (const fs::directory_entry& entry : fs::directory_iterator(programFolder(dir), error)) {
        if (entry.path() != link)
            findings.push_back(entry.path().lexically_relative(dir).string() +
                               " lies in the program folder, beside the link instead of beside its target");
    }
    // Contents are judged only after a whole rewrite, because a hindered write may rightly leave
    // the old bytes.
    if (!rewritten)
        return;
    if (ReadFileBytes(fileFolder(dir) / m_file) == oldFile)
        findings.push_back(inFileFolder(m_file) + ", the link's target, kept its old content through a whole rewrite");
    if (!m_backup.empty() && ReadFileBytes(fileFolder(dir) / m_backup) == oldBackup)
        findings.push_back(inFileFolder(m_backup) + " kept the old backup through a whole rewrite, instead of "
                                                    "taking the target's previous content");
}

std::vector<std::unique_ptr<Scenario>> ReplacedFileScenarios()
{
    std::vector<std::unique_ptr<Scenario>> scenarios;
    // add returns a reference to the owned object so that withoutHardLinks or behindLink can be
    // chained onto it. The reference survives later push_backs because the object lives behind its
    // unique_ptr.
    const auto add = [&scenarios](std::string name, std::string file, std::string backup,
                                  ReplacedFileScenario::Writer writer) -> ReplacedFileScenario& {
        auto scenario = std::make_unique<ReplacedFileScenario>(std::move(name), std::move(file), std::move(backup),
                                                               std::move(writer));
        ReplacedFileScenario& added = *scenario;
        scenarios.push_back(std::move(scenario));
        return added;
    };
    using LinkText = ReplacedFileScenario::LinkText;
    add("settings Vesk2.Cfg", "Vesk2.Cfg", "Vesk2.Bak", WriteSettings);
    // A dotfile manager's link is relative (stow), a hand-made one often absolute.
    add("settings Vesk2.Cfg", "Vesk2.Cfg", "Vesk2.Bak", WriteSettings).behindLink(LinkText::relative);
    add("alias list ALIAS.DAT", "ALIAS.DAT", "ALIAS.BAK", WriteAliasList);
    add("alias list ALIAS.DAT", "ALIAS.DAT", "ALIAS.BAK", WriteAliasList).withoutHardLinks();
    add("alias list ALIAS.DAT", "ALIAS.DAT", "ALIAS.BAK", WriteAliasList).behindLink(LinkText::absolute);
    add("file area FILES.BBS", "FILES.BBS", "", EnterIntoFileArea);
    // The writer is built once, here, and captured by shared_ptr so every copy of the lambda uses
    // the same dialog.
    auto magic = std::make_shared<MagicListWriter>();
    add("auto-requests MAGIC.DAT", "MAGIC.DAT", "MAGIC.BAK", [magic](const fs::path& dir) { return (*magic)(dir); });
    return scenarios;
}
