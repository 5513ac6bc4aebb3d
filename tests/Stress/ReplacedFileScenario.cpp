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

std::string Directory(const fs::path& dir)
{
    return dir.string() + "/";
}

bool WriteSettings(const fs::path& dir)
{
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
    return AddFilesBbsEntry(Directory(dir).c_str(), "NEWFILE.ZIP", "A file the sysop put into the area", errorText,
                            0) == 1;
}

// The auto-request dialog with its entries loaded once, from a MAGIC.DAT of
// its own; each write saves them into the directory of the trial.
class MagicListWriter {
public:
    MagicListWriter()
    {
        std::string lines;
        for (int number = 1; number <= magicCount; ++number) {
            CMagic magic;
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
    m_name += ", no hard links";
    m_hardLinks = false;
    return *this;
}

void ReplacedFileScenario::prepare(const fs::path& dir)
{
    WriteFileBytes(dir / m_file, "the file as it was before the write\r\n");
    if (!m_backup.empty())
        WriteFileBytes(dir / m_backup, "its backup\r\n");
}

int ReplacedFileScenario::write(const fs::path& dir)
{
    if (!m_hardLinks)
        RefuseHardLinksBelow(dir);
    return m_writer(dir) ? 0 : 1;
}

std::string ReplacedFileScenario::backedUpFile(const std::string& relativePath) const
{
    return !m_backup.empty() && relativePath == m_backup ? m_file : std::string();
}

std::vector<std::unique_ptr<Scenario>> ReplacedFileScenarios()
{
    std::vector<std::unique_ptr<Scenario>> scenarios;
    scenarios.push_back(
        std::make_unique<ReplacedFileScenario>("settings Vesk2.Cfg", "Vesk2.Cfg", "Vesk2.Bak", WriteSettings));
    scenarios.push_back(
        std::make_unique<ReplacedFileScenario>("alias list ALIAS.DAT", "ALIAS.DAT", "ALIAS.BAK", WriteAliasList));
    auto linkless =
        std::make_unique<ReplacedFileScenario>("alias list ALIAS.DAT", "ALIAS.DAT", "ALIAS.BAK", WriteAliasList);
    linkless->withoutHardLinks();
    scenarios.push_back(std::move(linkless));
    scenarios.push_back(
        std::make_unique<ReplacedFileScenario>("file area FILES.BBS", "FILES.BBS", "", EnterIntoFileArea));
    auto magic = std::make_shared<MagicListWriter>();
    scenarios.push_back(std::make_unique<ReplacedFileScenario>(
        "auto-requests MAGIC.DAT", "MAGIC.DAT", "MAGIC.BAK", [magic](const fs::path& dir) { return (*magic)(dir); }));
    return scenarios;
}
