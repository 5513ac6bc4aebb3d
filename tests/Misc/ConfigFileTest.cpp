#include "Config.h"

#include "AccountLinks.h"
#include "CodePage437.h"
#include "ColorExpectations.h"
#include "PlantedPipe.h"
#include "ProductInfo.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string sep = "\x01";

// Points the settings file at a fresh directory for the length of a test.
class ConfigFileTest : public testing::Test {
protected:
    void SetUp() override { prgInfo.SetDirectory(m_dir.dir().c_str()); }
    void TearDown() override { prgInfo.SetDirectory(""); }

    void WriteCfg(const std::string& bytes) { m_dir.write("Vesk2.Cfg", bytes); }
    std::string Cfg() const { return m_dir.read("Vesk2.Cfg"); }
    bool HasLine(const std::string& line) const { return Cfg().find(line + "\r\n") != std::string::npos; }

    TempDir m_dir;
};

void ExpectSameSettings(const CConfig& a, const CConfig& b)
{
    EXPECT_EQ(a.Mailer(), b.Mailer());
    EXPECT_EQ(a.NodelistType(), b.NodelistType());
    EXPECT_EQ(a.ReaderPrioLevel(), b.ReaderPrioLevel());
    EXPECT_EQ(a.ReaderPrioClass(), b.ReaderPrioClass());
    EXPECT_EQ(a.CpsPercentage(), b.CpsPercentage());
    EXPECT_EQ(a.NetmailAttr(), b.NetmailAttr());
    EXPECT_EQ(a.NetmailFlags(), b.NetmailFlags());
    EXPECT_EQ(a.SemaphoreType(), b.SemaphoreType());
    EXPECT_EQ(a.Flags(), b.Flags());
    EXPECT_EQ(a.MyBPS(), b.MyBPS());
    ExpectSameColors(a.BrowserColors(), b.BrowserColors());
    EXPECT_EQ(a.BrowserFontSize(), b.BrowserFontSize());
    EXPECT_EQ(a.MainWindowFontSize(), b.MainWindowFontSize());
    for (auto text : {&CConfig::MainWindowFont, &CConfig::NodelistPath, &CConfig::NetmailPath, &CConfig::Inbound,
                      &CConfig::Outbound, &CConfig::Semaphore, &CConfig::SecureInbound, &CConfig::SecureOutbound,
                      &CConfig::BBSListPath, &CConfig::TempListPath, &CConfig::Editor, &CConfig::MyName,
                      &CConfig::LogFile, &CConfig::TicPassword, &CConfig::BrowserFont, &CConfig::UnARJ,
                      &CConfig::UnRAR, &CConfig::UnZOO, &CConfig::UnZIP, &CConfig::UnLZH, &CConfig::UnLHA,
                      &CConfig::UnPAK, &CConfig::UnARC, &CConfig::UnXXX, &CConfig::NewFilePattern})
        EXPECT_EQ((a.*text)(), (b.*text)()) << (a.*text)();
    EXPECT_EQ(a.TicAKA(), b.TicAKA());
    ASSERT_EQ(a.MyAKA().numberOfElements(), b.MyAKA().numberOfElements());
    for (unsigned long i = 1; i <= a.MyAKA().numberOfElements(); ++i)
        EXPECT_EQ(a.MyAKA().elementAtPosition(i), b.MyAKA().elementAtPosition(i));
    ASSERT_EQ(a.PhoneCharge().numberOfElements(), b.PhoneCharge().numberOfElements());
    for (unsigned long i = 1; i <= a.PhoneCharge().numberOfElements(); ++i) {
        const CPhoneCharge& x = a.PhoneCharge().elementAtPosition(i);
        const CPhoneCharge& y = b.PhoneCharge().elementAtPosition(i);
        EXPECT_EQ(x.Description(), y.Description());
        EXPECT_EQ(x.UnitCost(), y.UnitCost());
        EXPECT_EQ(x.UnitLength(), y.UnitLength());
        EXPECT_EQ(x.Region(), y.Region());
        EXPECT_EQ(x.Days(), y.Days());
        EXPECT_EQ(x.StartTime(), y.StartTime());
        EXPECT_EQ(x.EndTime(), y.EndTime());
    }
    ASSERT_EQ(a.TicArea().numberOfElements(), b.TicArea().numberOfElements());
    for (unsigned long i = 1; i <= a.TicArea().numberOfElements(); ++i) {
        EXPECT_EQ(a.TicArea().elementAtPosition(i).Area(), b.TicArea().elementAtPosition(i).Area());
        EXPECT_EQ(a.TicArea().elementAtPosition(i).Description(), b.TicArea().elementAtPosition(i).Description());
    }
    ASSERT_EQ(a.Region().numberOfElements(), b.Region().numberOfElements());
    for (unsigned long i = 1; i <= a.Region().numberOfElements(); ++i)
        EXPECT_EQ(a.Region().elementAtPosition(i), b.Region().elementAtPosition(i));
    EXPECT_EQ(a.MainWindowRect(), b.MainWindowRect());
    EXPECT_EQ(a.CfgWindowRect(), b.CfgWindowRect());
}

TEST(ConfigKeys, KeysAreFoundWithoutRegardToCase)
{
    for (int number = 1; number <= 43; ++number)
        EXPECT_EQ(CConfig::getKeyValue(CConfig::getKeyName(number)), static_cast<unsigned>(number));
    EXPECT_STREQ(CConfig::getKeyName(0), "");
    EXPECT_STREQ(CConfig::getKeyName(1), "BBSListPath");
    EXPECT_STREQ(CConfig::getKeyName(43), "NewFilePattern");

    const struct {
        const char* key;
        bool known;
    } cases[] = {
        {"Mailer", true}, {"mailer", true}, {"MAILER", true}, {"Mailer ", false}, {" Mailer", false},
        {"Mail", false},  {"", false},      {"Mailerx", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CConfig::getKeyValue(c.key) != 0, c.known) << '"' << c.key << '"';
}

TEST_F(ConfigFileTest, MissingFileLeavesEverySettingAsItWas)
{
    CConfig c;
    EXPECT_EQ(c.Read(), -1);
    ExpectSameSettings(c, CConfig());
}

TEST_F(ConfigFileTest, OneLineSetsOneSettingAndEmptiesTheCollections)
{
    WriteCfg("Mailer" + sep + "4\r\n");
    CConfig c;
    ASSERT_EQ(c.Read(), 0);

    EXPECT_EQ(c.Mailer(), 4);
    EXPECT_EQ(c.NodelistType(), 1);
    EXPECT_STREQ(c.MyName(), "Vesk/2-User");
    EXPECT_TRUE(c.MyAKA().isEmpty());
    EXPECT_TRUE(c.PhoneCharge().isEmpty());
    EXPECT_TRUE(c.TicArea().isEmpty());
    EXPECT_TRUE(c.Region().isEmpty());
}

TEST_F(ConfigFileTest, LinesAreReadAsTheFormatSays)
{
    WriteCfg("mailer" + sep + "3\r\n"                   // key in another case
             "Mailer " + sep + "9\r\n"                  // key with a blank: ignored
             "Unknown" + sep + "x\r\n"
             "Inbound\r\n"                              // no value: empty
             "MyBPS\n"                                  // a number without a value: 0
             + sep + sep + "Outbound" + sep + "/out/\n" // leading separators skipped
             + sep + sep + "\r\n"                       // nothing but separators
             "\r\n"
             "Semaphore" + sep + "first\r\n"
             "Semaphore" + sep + "/run/mailer.flag\r\n" // the last line wins
             "MyAKA" + sep + "2:240/5\r\n"
             "MyAKA" + sep + "2:240/5.1@fidonet\r\n"
             "TicArea" + sep + "UTILS" + sep + "Tools" + sep + "and more\r\n"
             "NetmailAttr" + sep + "65666\r\n"
             "Flags" + sep + "-1\r\n"
             "Editor" + sep + "vi\r %F\r\n"             // a CR inside the line is dropped
             "NodelistPath" + sep + "/var/nodelist/" + sep + "x\r\n" // the whole rest is the value
             "Region" + sep + "Nah\n"
             "Region" + sep + "Fern"); // no line end at the end of the file
    CConfig c;
    ASSERT_EQ(c.Read(), 0);

    EXPECT_EQ(c.Mailer(), 3);
    EXPECT_STREQ(c.Inbound(), "");
    EXPECT_EQ(c.MyBPS(), 0);
    EXPECT_STREQ(c.Outbound(), "/out/");
    EXPECT_STREQ(c.Semaphore(), "/run/mailer.flag");
    ASSERT_EQ(c.MyAKA().numberOfElements(), 2u);
    EXPECT_EQ(c.MyAKA().elementAtPosition(1), CFidoAddr(2, 240, 5, 0, ""));
    EXPECT_EQ(c.MyAKA().elementAtPosition(2), CFidoAddr(2, 240, 5, 1, "fidonet"));
    ASSERT_EQ(c.TicArea().numberOfElements(), 1u);
    EXPECT_EQ(std::string(c.TicArea().firstElement().Description()), "Tools" + sep + "and more");
    EXPECT_EQ(c.NetmailAttr(), 130);
    EXPECT_EQ(c.Flags(), 4294967295u);
    EXPECT_STREQ(c.Editor(), "vi %F");
    EXPECT_EQ(std::string(c.NodelistPath()), "/var/nodelist/" + sep + "x");
    ASSERT_EQ(c.Region().numberOfElements(), 2u);
    EXPECT_STREQ(c.Region().elementAtPosition(2), "Fern");
}

TEST_F(ConfigFileTest, OverlongLineIsCutAndTheNextLineReadNormally)
{
    WriteCfg("MyName" + sep + std::string(10000 - 7, 'n') + "\r\nMailer" + sep + "5\r\n");
    CConfig c;
    ASSERT_EQ(c.Read(), 0);
    EXPECT_EQ(c.MyName().length(), 8191u - 7);
    EXPECT_EQ(c.Mailer(), 5);
}

TEST_F(ConfigFileTest, DefaultsWrittenReadBackUnchanged)
{
    CConfig written;
    ASSERT_EQ(written.Write(), 0);

    EXPECT_TRUE(HasLine("MainWindowRect" + sep + "0" + sep + "0" + sep + "639" + sep + "479"));
    EXPECT_TRUE(HasLine("CfgWindowRect" + sep + "0" + sep + "0" + sep + "0" + sep + "0"));
    EXPECT_TRUE(HasLine("BrowserFont" + sep + "System VIO" + sep + "15" + sep + "7"));
    EXPECT_TRUE(HasLine("TicAKA" + sep + "9:9999/999.9"));
    EXPECT_TRUE(HasLine("ReaderPrioLevel" + sep + "31"));
    EXPECT_TRUE(HasLine("ReaderPrioClass" + sep + "2"));
    EXPECT_TRUE(HasLine("NewFilePattern" + sep + "[0-9][*+] [\\[(]?"));
    EXPECT_TRUE(HasLine("PhoneCharge" + sep + "Fernzone, wochentags, 21:00 - 2:00 Uhr" + sep + "12" + sep + "250" +
                        sep + "3" + sep + "0" + sep + "75600" + sep + "7200"));
    EXPECT_TRUE(HasLine("BrowserColors" + sep + "0" + sep + "7" + sep + "15" + sep + "7" + sep + "0" + sep + "2" +
                        sep + "0" + sep + "12" + sep + "5" + sep + "7" + sep + "0" + sep + "6" + sep + "15" + sep +
                        "6" + sep + "0" + sep + "10"));

    CConfig read;
    read.setItem("MyAKA", "1:1/1");  // to be replaced, not added to
    ASSERT_EQ(read.Read(), 0);
    ExpectSameSettings(read, written);
}

TEST_F(ConfigFileTest, ChangedSettingsWrittenReadBackUnchanged)
{
    CConfig written;
    written.SetMailer(8).SetNodelistType(3).SetReaderPrioLevel(-5).SetReaderPrioClass(4).SetCpsPercentage(75)
        .SetNetmailAttr(0x0282).SetNetmailFlags(3).SetSemaphoreType(CConfig::semTypeSystem)
        .SetFlags(0xFFFFFFFF).SetMyBPS(33600)
        .SetMainWindowRect(IRectangle(640, 480, 10, -20)).SetCfgWindowRect(IRectangle(1, 2, 3, 4))
        .SetInbound("/var/spool/ftn/in/").SetTicPassword("geheim").SetNewFilePattern("NEW")
        .SetMyName(Cp437("Jörg Müller")).SetUnZIP("");
    written.setDefaultFont(("Courier" + sep + "12" + sep + "8").c_str());
    written.setMainWinFont(("Helv.10" + sep + "20" + sep + "9").c_str());
    CBrowserColors colors;
    colors.SetBlockColor(IColor::brown, IColor::paleGray).SetSelectedColor(IColor::darkCyan, IColor::pink);
    written.SetBrowserColors(colors).SetTicAKA(CFidoAddr("2:2/2.2@fidonet"));
    written.addTicArea(("UTILS" + sep + "Tools" + sep + "and more").c_str());
    written.addTicArea("EMPTY");
    written.MyAKA().addAsFirst(CFidoAddr("2:240/5@fidonet"));
    written.PhoneCharge().removeAll();
    written.addPhoneCharge(("Nacht" + sep + "7" + sep + "600" + sep + "5" + sep + "2" + sep + "86399" + sep + "0")
                               .c_str());
    written.Region().removeAll();
    written.Region().addAsLast("Nah");
    written.Region().addAsLast("");

    ASSERT_EQ(written.Write(), 0);
    EXPECT_TRUE(HasLine("BrowserFont" + sep + "Courier" + sep + "12" + sep + "8"));
    EXPECT_TRUE(HasLine("MainWindowRect" + sep + "10" + sep + "-20" + sep + "640" + sep + "480"));
    CConfig read;
    ASSERT_EQ(read.Read(), 0);
    ExpectSameSettings(read, written);
}

// Without care a line end in a value would start a line of its own, here one
// that replaces an unpacker command; a separator inside a part would shift the
// parts behind it.
TEST_F(ConfigFileTest, ValuesCannotBreakTheLineFormat)
{
    CConfig written;
    written.SetMyName(("Evil\r\nUnZIP" + sep + "rm -rf %T\nx").c_str());
    written.SetBrowserFont(("Cour" + sep + "ier").c_str()).SetBrowserFontSize(ISize(8, 12));
    written.PhoneCharge().removeAll();
    written.addPhoneCharge(("a\nb" + sep + "7").c_str());
    ASSERT_EQ(written.Write(), 0);

    CConfig read;
    ASSERT_EQ(read.Read(), 0);
    EXPECT_EQ(read.UnZIP(), CConfig().UnZIP());
    EXPECT_EQ(std::string(read.MyName()), "Evil  UnZIP" + sep + "rm -rf %T x");
    EXPECT_STREQ(read.BrowserFont(), "Cour ier");
    EXPECT_EQ(read.BrowserFontSize(), ISize(8, 12));
    ASSERT_EQ(read.PhoneCharge().numberOfElements(), 1u);
    EXPECT_STREQ(read.PhoneCharge().firstElement().Description(), "a b");
    EXPECT_EQ(read.PhoneCharge().firstElement().UnitCost(), 7);
}

TEST_F(ConfigFileTest, EachWriteKeepsThePreviousFileAsBackupReadableByTheOwnerOnly)
{
    CConfig c;
    c.SetMyName("first");
    ASSERT_EQ(c.Write(), 0);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "Vesk2.Bak"));
    const std::string first = Cfg();

    c.SetMyName("second");
    ASSERT_EQ(c.Write(), 0);
    EXPECT_EQ(m_dir.read("Vesk2.Bak"), first);
    EXPECT_TRUE(HasLine("MyName" + sep + "second"));

    struct stat info;
    ASSERT_EQ(stat((m_dir / "Vesk2.Cfg").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.path()), {}), 2)
        << "nothing else is left behind";
}

// A write that fails half-way (here at a file size limit, as on a full disk) is
// reported and leaves both files as they were.
TEST_F(ConfigFileTest, FailedWriteLeavesTheFilesAsTheyWere)
{
    WriteCfg("Mailer" + sep + "4\r\n");
    m_dir.write("Vesk2.Bak", "Mailer" + sep + "3\r\n");

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {200, 200};
        setrlimit(RLIMIT_FSIZE, &limit);
        CConfig c;
        _exit(c.Write());
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);

    EXPECT_EQ(Cfg(), "Mailer" + sep + "4\r\n");
    EXPECT_EQ(m_dir.read("Vesk2.Bak"), "Mailer" + sep + "3\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.path()), {}), 2);
}

// The names in a folder, sorted.
std::vector<std::string> Entries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Vesk2.Cfg may be a link to settings the user keeps elsewhere.
TEST_F(ConfigFileTest, ALinkedSettingsFileIsRead)
{
    std::filesystem::create_directory(m_dir / "elsewhere");
    m_dir.write("elsewhere/settings", "Mailer" + sep + "4\r\n");
    std::filesystem::create_symlink(m_dir / "elsewhere" / "settings", m_dir / "Vesk2.Cfg");
    CConfig c;
    ASSERT_EQ(c.Read(), 0);
    EXPECT_EQ(c.Mailer(), 4);
}

// A save through a linked Vesk2.Cfg keeps the link: the new settings replace
// the file it leads to, with the backup beside that file. The program
// directory may be shared with other accounts, though: the settings with
// their passwords never go through a link that one of them put there, and
// the save fails.
TEST_F(ConfigFileTest, ASaveGoesThroughALinkedSettingsFileOnlyWhenTheUserCouldHaveMadeTheLink)
{
    const std::filesystem::path elsewhere = m_dir / "elsewhere";
    const std::string previous = "Mailer" + sep + "4\r\n";
    for (const LinkOwners& owners : LinkOwnerCases()) {
        SCOPED_TRACE(owners.why);
        std::filesystem::remove_all(elsewhere);
        std::filesystem::create_directory(elsewhere);
        WriteFileBytes(elsewhere / "settings", previous);
        ASSERT_TRUE(PlantLink(owners, elsewhere / "settings", m_dir / "Vesk2.Cfg"));
        CConfig c;
        c.SetMyName("saved");

        EXPECT_EQ(c.Write() == 0, owners.followed);

        EXPECT_EQ(std::filesystem::read_symlink(m_dir / "Vesk2.Cfg"), elsewhere / "settings");
        EXPECT_EQ(Entries(m_dir.path()), (std::vector<std::string>{"Vesk2.Cfg", "elsewhere"}));
        if (owners.followed) {
            EXPECT_NE(ReadFileBytes(elsewhere / "settings").find("MyName" + sep + "saved\r\n"), std::string::npos);
            EXPECT_EQ(ReadFileBytes(elsewhere / "Vesk2.Bak"), previous);
        } else {
            EXPECT_EQ(ReadFileBytes(elsewhere / "settings"), previous);
            EXPECT_EQ(Entries(elsewhere), std::vector<std::string>{"settings"});
        }
    }
    if (const std::string leftOut = LinkOwnerCasesLeftOut(); !leftOut.empty())
        GTEST_SKIP() << leftOut;
}

// Runs GNU Stow to link the package of the stow folder into target: its
// exit code, and what it said.
std::pair<int, std::string> Stow(const std::filesystem::path& folder, const std::string& package,
                                 const std::filesystem::path& target)
{
    const std::string command = "stow -d '" + folder.string() + "' -t '" + target.string() + "' " + package + " 2>&1";
    FILE* output = popen(command.c_str(), "r");
    if (!output)
        return {-1, "not started"};
    std::string said;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, output))
        said += buffer;
    const int status = pclose(output);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, said};
}

// Settings kept with GNU Stow in a stow folder of the user's: stow links the
// file into the program folder, or makes the program folder itself a link
// to a folder of the package. The folders are the user's own and open to
// the user's own group, as a umask of 002 with a group of one's own leaves
// them. The settings are read through stow's link, and a save replaces the
// file it leads to, with the backup beside it, and keeps the link.
TEST_F(ConfigFileTest, SettingsThatStowLinksIntoTheProgramFolderAreReadAndSaved)
{
    const std::filesystem::path stowFolder = m_dir / "dotfiles";
    const std::filesystem::path package = stowFolder / "vesk2";
    const std::string previous = "Mailer" + sep + "4\r\n";
    struct Case {
        const char* why;
        const char* kept;    // the settings' folder in the package
        const char* target;  // below the temporary folder: what stow links the package into
        const char* link;    // below the temporary folder: what stow makes
    };
    const Case cases[] = {
        {"stow links the file into the program folder", "", "vesk2", "vesk2/Vesk2.Cfg"},
        {"stow makes the program folder a link", "vesk2", "", "vesk2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::filesystem::remove_all(stowFolder);
        std::filesystem::remove_all(m_dir / "vesk2");
        const std::filesystem::path kept = package / c.kept;
        std::filesystem::create_directories(kept);
        std::filesystem::create_directories(m_dir / c.target);
        std::vector<std::filesystem::path> folders = {stowFolder, package, kept};
        if (*c.target)
            folders.push_back(m_dir / c.target);
        for (const std::filesystem::path& folder : folders)
            ASSERT_EQ(chmod(folder.c_str(), 0775), 0) << folder;
        WriteFileBytes(kept / "Vesk2.Cfg", previous);
        const auto [code, said] = Stow(stowFolder, "vesk2", m_dir / c.target);
        ASSERT_EQ(code, 0) << said;
        ASSERT_TRUE(std::filesystem::is_symlink(m_dir / c.link));
        const std::filesystem::path stowed = std::filesystem::read_symlink(m_dir / c.link);
        prgInfo.SetDirectory((m_dir / "vesk2").string().append("/").c_str());
        CConfig settings;

        ASSERT_EQ(settings.Read(), 0);
        EXPECT_EQ(settings.Mailer(), 4);
        settings.SetMyName("saved");
        EXPECT_EQ(settings.Write(), 0);

        EXPECT_EQ(std::filesystem::read_symlink(m_dir / c.link), stowed);
        EXPECT_NE(ReadFileBytes(kept / "Vesk2.Cfg").find("MyName" + sep + "saved\r\n"), std::string::npos);
        EXPECT_EQ(ReadFileBytes(kept / "Vesk2.Bak"), previous);
    }
}

// A Vesk2.Cfg that is there but cannot be read (a folder, or a pipe that
// another program left at the name: root, which runs these tests, reads past
// any permission) leaves the settings as they were and tells why, and Write
// then refuses to put settings the user never had in its place. A missing
// file is no error and is written.
TEST_F(ConfigFileTest, AFileThatCannotBeReadIsNeverWrittenOver)
{
    enum Kind { folder, pipe, missing };
    struct Case {
        const char* what;
        Kind kind;
        int error;
    };
    const Case cases[] = {
        {"a folder", folder, EISDIR},
        {"a pipe", pipe, ENXIO},
        {"nothing", missing, 0},
    };
    const std::filesystem::path file = m_dir / "Vesk2.Cfg";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<PlantedPipe> planted;
        if (c.kind == folder)
            std::filesystem::create_directory(file);
        else if (c.kind == pipe)
            planted = std::make_unique<PlantedPipe>(file);

        const int32_t chosen = CConfig::mailerXenia;
        CConfig settings;
        settings.SetMailer(chosen);
        EXPECT_EQ(settings.Read(), -1);
        EXPECT_EQ(settings.ReadError(), c.error);
        EXPECT_EQ(settings.Mailer(), chosen);

        EXPECT_EQ(settings.Write(), c.error ? 1 : 0);
        const auto type = std::filesystem::symlink_status(file).type();
        switch (c.kind) {
        case folder:
            EXPECT_EQ(type, std::filesystem::file_type::directory);
            EXPECT_TRUE(std::filesystem::is_empty(file));
            break;
        case pipe:
            EXPECT_EQ(type, std::filesystem::file_type::fifo);
            EXPECT_FALSE(planted->waited());
            break;
        case missing:
            EXPECT_EQ(type, std::filesystem::file_type::regular);
            break;
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.path()), {}), 1)
            << "no backup, no file left behind";
        std::filesystem::remove_all(file);
    }
}

// The same for a regular file that the account may not read, the case where
// writing over it would succeed: as root, which reads past any permission, a
// child drops to the account nobody, which owns the folder and the file.
TEST_F(ConfigFileTest, AFileTheAccountMayNotReadIsNeverWrittenOver)
{
    constexpr uid_t nobody = 65534;
    const std::string content = "Mailer" + sep + "4\r\n";
    WriteCfg(content);
    const std::filesystem::path file = m_dir / "Vesk2.Cfg";
    ASSERT_EQ(chmod(file.c_str(), S_IWUSR), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(m_dir.path().c_str(), nobody, nobody), 0);
        ASSERT_EQ(chown(file.c_str(), nobody, nobody), 0);
    }
    int results[2];
    ASSERT_EQ(pipe(results), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(results[0]);
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0))
            _exit(2);
        // A folder above that the account cannot pass leaves nothing to test.
        if (access(m_dir.path().c_str(), W_OK | X_OK) != 0)
            _exit(3);
        CConfig settings;
        const int got[] = {settings.Read(), settings.ReadError(), settings.Write()};
        _exit(write(results[1], got, sizeof got) == sizeof got ? 0 : 4);
    }
    close(results[1]);
    int got[3] = {};
    const ssize_t length = read(results[0], got, sizeof got);
    close(results[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3)
        GTEST_SKIP() << "the temporary folder is closed to the account nobody";
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(length, static_cast<ssize_t>(sizeof got));
    EXPECT_EQ(got[0], -1);
    EXPECT_EQ(got[1], EACCES);
    EXPECT_EQ(got[2], 1);

    ASSERT_EQ(chmod(file.c_str(), S_IRUSR | S_IWUSR), 0);
    EXPECT_EQ(Cfg(), content);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.path()), {}), 1)
        << "no backup, no file left behind";
}

} // namespace
