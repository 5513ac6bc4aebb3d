// The auto-request list: MAGIC.DAT loaded, edited and written back, and the
// due entries requested into a real BinkleyTerm-style outbound.

#include "AliasFixtures.h"
#include "DialogDriver.h"
#include "TempDir.h"

#include "AutoRequestDlg.h"
#include "Config.h"
#include "IApplication.h"
#include "IFrameWindow.h"
#include "ProductInfo.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Ids of controls in the list dialog (listBox) and in its entry dialog (the rest), as the tests
// reach them through DialogDriver.
constexpr unsigned long listBox = 119;
constexpr unsigned long mailboxBox = 120;
constexpr unsigned long fileNameField = 124;
constexpr unsigned long passwordField = 125;
constexpr unsigned long addressField = 227;
constexpr unsigned long descriptionField = 236;
constexpr unsigned long intervalField = 293;
constexpr unsigned long inactiveBox = 294;

// Command ids sent to the list dialog with DialogDriver::command; each one runs any entry dialog
// it opens against the answers queued before it.
constexpr unsigned long cmdEdit = 238;
constexpr unsigned long cmdDelete = 241;
constexpr unsigned long cmdAdd = 271;
constexpr unsigned long cmdRequest = 296;

// One line of MAGIC.DAT, CR LF included.
struct Line {
    // Fields are declared in the order the tests fill them with brace initialisers. text() writes
    // them in the file's own order instead: reserved, password, description and ticArea come
    // before interval, flags and date.
    std::string address;
    std::string mailbox;
    std::string fileName;
    std::string interval = "30";
    std::string flags = "0";
    // Date as year,month,day. With the default interval of 30, an entry dated 2024,01,15 is due on
    // 2024-02-14.
    std::string date = "2024,01,15";
    std::string password = "";
    std::string description = "";
    std::string reserved = "";
    std::string ticArea = "";

    std::string text() const
    {
        // A single 0x01 byte separates fields. A field holding 0x01 or a line break would
        // therefore split the entry, which is why the entry dialog refuses such text.
        const std::string s(1, '\x01');
        return address + s + mailbox + s + fileName + s + reserved + s + password + s + description + s + ticArea +
               s + interval + s + flags + s + date + "\r\n";
    }
};

std::string Lines(const std::vector<Line>& lines)
{
    std::string text;
    for (const Line& line : lines)
        text += line.text();
    return text;
}

// Loads a resource string by id, so expected message texts follow the resource library and are not
// copied into the test.
IString Text(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

std::string Str(const IString& text)
{
    // Copies exactly length() bytes of the IString, so the comparison sees the whole text.
    return std::string(text, text.length());
}

class AutoRequestDlgTest : public testing::Test {
protected:
    // config and prgInfo are process-wide. The fixture copies both before changing them and
    // restores them in the destructor, so one test's settings never reach the next.
    AutoRequestDlgTest() : m_savedConfig(config), m_savedInfo(prgInfo)
    {
        // The program directory is the temporary directory, which is where MAGIC.DAT, MAGIC.BAK
        // and the in/ and out/ folders are looked for.
        prgInfo.SetDirectory(dir.dir().c_str());
        std::filesystem::create_directory(dir / "in");
        std::filesystem::create_directory(dir / "out");
        config.SetMailer(CConfig::mailerBinkleyTerm);
        config.SetLogFile((dir.dir() + "VESK2.LOG").c_str());
        config.SetInbound((dir.dir() + "in/").c_str());
        config.SetOutbound((dir.dir() + "out/").c_str());
        config.SetSecureInbound("");
        config.SetSecureOutbound("");
        config.SetSemaphore("");
        config.SetSemaphoreType(CConfig::semTypeFile);
        // A BinkleyTerm mailer, empty secure paths, no flags and the single AKA 2:2476/100 decide
        // where and how the requests are written.
        config.SetFlags(0);
        config.MyAKA().removeAll();
        config.MyAKA().add(CFidoAddr("2:2476/100"));
        // The two aliases are the mailboxes that entries can name. The mailbox box lists Alpha as
        // item 0 and Beta as item 1.
        aliases.add(MakeAlias("Alpha", "2:2476/1"));
        aliases.add(MakeAlias("Beta", "2:2476/2"));
    }
    ~AutoRequestDlgTest() override
    {
        config = m_savedConfig;
        prgInfo = m_savedInfo;
    }

    std::string magicFile() const { return dir.read("MAGIC.DAT"); }

    static QListWidget* list(const IWindow& dialog)
    {
        return qobject_cast<QListWidget*>(DialogDriver::control(dialog, listBox));
    }
    static std::vector<std::string> texts(const IWindow& dialog)
    {
        std::vector<std::string> result;
        QListWidget* widget = list(dialog);
        for (int row = 0; row < widget->count(); ++row)
            result.push_back(widget->item(row)->text().toStdString());
        return result;
    }
    static int selectedRow(const IWindow& dialog)
    {
        const QList<QListWidgetItem*> selected = list(dialog)->selectedItems();
        // -1 stands for no selection; otherwise this is the row of the first selected item.
        return selected.isEmpty() ? -1 : list(dialog)->row(selected.front());
    }

    // Saves the list as OK does and reads MAGIC.DAT back.
    static unsigned long closeWithOK(CAutoRequestDlg& dialog)
    {
        DialogDriver driver;
        // showModally blocks, so the OK press has to be queued before it. The press returns 1, and
        // the tests that cancel press 2 instead.
        driver.answerDialog([](IFrameWindow& shown) { DialogDriver::press(shown, 1); });
        const unsigned long result = dialog.showModally();
        // Handles the events still queued after the dialog closes, before the caller reads the
        // files back.
        DialogDriver::processEvents();
        return result;
    }

    TempDir dir;
    CAutoRequestDlg::AliasMap aliases;

private:
    CConfig m_savedConfig;
    CProductInfo m_savedInfo;
};

TEST_F(AutoRequestDlgTest, LoadsGroupsByAddressEditsAndSavesByteForByte)
{
    // Beta's entry carries the flag 1 and shows as inactive ("-"). Alpha has two entries, so the
    // list forms one group of two.
    const Line filesA{"2:2476/1", "Alpha", "FILES", "30", "0", "2024,01,15", "geheim", "All files", "rsv", "LISTS"};
    const Line newsB{"2:2476/2", "Beta", "NEWS", "7", "1", "2024,01,10", "", "News"};
    const Line allA{"2:2476/1", "Alpha", "ALLFILES", "14", "0", "2023,12,31"};
    // A line with only an address and a mailbox still loads, as the Gamma row. On saving it is
    // written out with all its fields (see rewrittenDamaged).
    const std::string damaged = "2:2476/3\x01" "Gamma\r\n";
    const std::string original = Lines({filesA, newsB, allA}) + damaged;
    dir.write("MAGIC.DAT", original);

    CAutoRequestDlg dialog(&aliases, nullptr);
    if (const char* shots = std::getenv("VESK_SCREENSHOT_DIR"))
        dialog.widget()->grab().save(QString("%1/autorequest-38.png").arg(shots));
    // The columns are marker, file, mailbox, description and an empty last one. The file is read
    // in the order Alpha, Beta, Alpha, Gamma, and each new address goes on top, giving Gamma,
    // Beta, Alpha. Within Alpha, FILES was read first and stays ahead of ALLFILES.
    EXPECT_EQ(texts(dialog), (std::vector<std::string>{
                                 "\t\tGamma\t\t",
                                 "-\tNEWS\tBeta\tNews\t",
                                 "\tFILES\tAlpha\tAll files\t",
                                 "\tALLFILES\tAlpha\t\t",
                             }))
        << "groups of one address together, newer behind older, new addresses on top";
    // Right after loading, the first row is selected.
    EXPECT_EQ(selectedRow(dialog), 0);

    // The inactive news entry gets a new description, is switched on and moves
    // to the other address.
    list(dialog)->setCurrentRow(1);
    DialogDriver driver;
    driver.answerDialog([](IFrameWindow& shown) {
        if (const char* shots = std::getenv("VESK_SCREENSHOT_DIR"))
            shown.widget()->grab().save(QString("%1/autorequest-39.png").arg(shots));
        EXPECT_EQ(Str(DialogDriver::text(shown, addressField)), "2:2476/2");
        EXPECT_EQ(Str(DialogDriver::text(shown, mailboxBox)), "Beta");
        EXPECT_EQ(Str(DialogDriver::text(shown, fileNameField)), "NEWS");
        EXPECT_EQ(Str(DialogDriver::text(shown, descriptionField)), "News");
        EXPECT_EQ(Str(DialogDriver::text(shown, intervalField)), "7");
        EXPECT_TRUE(DialogDriver::isChecked(shown, inactiveBox));
        DialogDriver::setText(shown, addressField, "2:2476/1");
        DialogDriver::setText(shown, mailboxBox, "Alpha");
        DialogDriver::setText(shown, descriptionField, "Neue Dateien");
        // Only the leading number counts: the saved line has the interval 10.
        DialogDriver::setText(shown, intervalField, "10 Tage");
        DialogDriver::setChecked(shown, inactiveBox, false);
        DialogDriver::press(shown, 1);
    });
    DialogDriver::command(dialog, cmdEdit);
    EXPECT_EQ(driver.unexpected(), 0u);
    // Moved to 2:2476/1, the entry joins the Alpha group at its end, row 3, behind ALLFILES. The
    // Beta group is left empty.
    EXPECT_EQ(texts(dialog)[3], "\tNEWS\tAlpha\tNeue Dateien\t") << "behind the last entry of its new address";

    EXPECT_EQ(closeWithOK(dialog), 1u);
    const Line editedNews{"2:2476/1", "Alpha", "NEWS", "10", "0", "2024,01,10", "", "Neue Dateien"};
    // The Gamma line gets empty text fields, interval 0, flags 0 and the date text shown here.
    const std::string rewrittenDamaged = "2:2476/3\x01" "Gamma\x01\x01\x01\x01\x01\x01" "0\x01" "0\x01" "-1,11,30\r\n";
    // The edited entry keeps its old date 2024,01,10. Only the interval, the flag, the description
    // and the address and mailbox change.
    EXPECT_EQ(magicFile(), rewrittenDamaged + Lines({filesA, allA, editedNews}));
    // The previous file survives byte for byte as MAGIC.BAK, the damaged line included.
    EXPECT_EQ(dir.read("MAGIC.BAK"), original);
    struct stat info {};
    ASSERT_EQ(stat((dir / "MAGIC.DAT").c_str(), &info), 0);
    // Only the permission bits of st_mode are compared; 0600 leaves the file to its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the list holds request passwords";
}

TEST_F(AutoRequestDlgTest, NewEntriesTakeTheMailboxAddressAndJoinTheirGroup)
{
    // The mailbox "Other" is no alias at all, yet its entry still loads and forms a group of its
    // own.
    dir.write("MAGIC.DAT", Lines({{"2:2476/1", "Alpha", "FILES"}, {"2:2476/9", "Other", "X"}}));
    CAutoRequestDlg dialog(&aliases, nullptr);
    ASSERT_EQ(texts(dialog).size(), 2u);

    DialogDriver driver;
    driver.answerDialog([](IFrameWindow& shown) {
        // Picking Alpha (item 0) fills in Alpha's address. The interval field starts at 30 for a
        // new entry.
        DialogDriver::selectItem(shown, mailboxBox, 0);
        EXPECT_EQ(Str(DialogDriver::text(shown, addressField)), "2:2476/1") << "the address of the alias picked";
        EXPECT_EQ(Str(DialogDriver::text(shown, intervalField)), "30");
        DialogDriver::setText(shown, fileNameField, "NEW");
        // A text that would split the entry's line is refused, the dialog stays.
        for (const char* broken : {"zwei\x01" "Felder", "zwei\nZeilen"}) {
            DialogDriver::setText(shown, descriptionField, broken);
            DialogDriver::press(shown, 1);
            EXPECT_TRUE(shown.widget()->isVisible()) << broken;
        }
        DialogDriver::setText(shown, descriptionField, "Neu");
        DialogDriver::setText(shown, passwordField, "pw");
        DialogDriver::press(shown, 1);
    });
    // The three answers serve the three add commands in order. The third one presses 2, so that
    // add creates nothing.
    driver.answerDialog([](IFrameWindow& shown) {
        DialogDriver::selectItem(shown, mailboxBox, 1);
        DialogDriver::setText(shown, fileNameField, "BETA");
        DialogDriver::press(shown, 1);
    });
    driver.answerDialog([](IFrameWindow& shown) {
        DialogDriver::setText(shown, fileNameField, "CANCELLED");
        DialogDriver::press(shown, 2);
    });
    DialogDriver::command(dialog, cmdAdd);
    DialogDriver::command(dialog, cmdAdd);
    DialogDriver::command(dialog, cmdAdd);
    EXPECT_EQ(driver.unexpected(), 0u);
    // The new Beta entry opens a new address and goes on top. NEW joins the Alpha group behind
    // FILES.
    EXPECT_EQ(texts(dialog), (std::vector<std::string>{
                                 "\tBETA\tBeta\t\t",
                                 "\tX\tOther\t\t",
                                 "\tFILES\tAlpha\t\t",
                                 "\tNEW\tAlpha\tNeu\t",
                             }));
    // After loading, row 0 (X) was selected. BETA on top pushed it to row 1, and it stays the
    // selected entry.
    EXPECT_EQ(selectedRow(dialog), 1) << "the entry selected before stays selected";

    // A double click on an entry edits it as the edit command does.
    driver.answerDialog([](IFrameWindow& shown) {
        EXPECT_EQ(Str(DialogDriver::text(shown, fileNameField)), "FILES");
        EXPECT_EQ(Str(DialogDriver::text(shown, passwordField)), "");
        DialogDriver::press(shown, 2);
    });
    list(dialog)->setCurrentRow(2);
    // Emitting itemActivated is the double click; it opens row 2 (FILES), whose password is empty.
    emit list(dialog)->itemActivated(list(dialog)->item(2));
    // Four dialogs in all: three from the adds and one from the double click, with no queued
    // answer left over.
    EXPECT_EQ(driver.seen().size(), 4u);
    EXPECT_EQ(driver.pendingAnswers(), 0u);

    // Deleting selects the entry that takes the place, or the last one.
    list(dialog)->setCurrentRow(1);
    // Deleting row 1 (X) moves FILES up into row 1, and FILES becomes selected.
    DialogDriver::command(dialog, cmdDelete);
    EXPECT_EQ(texts(dialog).size(), 3u);
    EXPECT_EQ(selectedRow(dialog), 1);
    list(dialog)->setCurrentRow(2);
    // Row 2 (NEW) was the last row, so the new last row, 1, is selected.
    DialogDriver::command(dialog, cmdDelete);
    EXPECT_EQ(selectedRow(dialog), 1);
    EXPECT_EQ(texts(dialog), (std::vector<std::string>{"\tBETA\tBeta\t\t", "\tFILES\tAlpha\t\t"}));
}

TEST_F(AutoRequestDlgTest, DueEntriesGoOutAsOneRequestPerMailbox)
{
    // Worked example for 2024-02-14: 2024-01-15 plus 30 days is due, 2024-01-16 plus 30 is due
    // only on 2024-02-15, and 2024-02-01 plus 1 day is due. Interval 0 is due whenever its date is
    // not after today. LATER, dated 2024-03-01, therefore stays.
    const std::vector<Line> lines = {
        {"2:2476/1", "Alpha", "FILES", "30", "0", "2024,01,15"},     // exactly 30 days
        {"2:2476/1", "Alpha", "NEWS", "30", "0", "2024,01,16"},      // one day short
        {"2:2476/1", "Alpha", "DAILY", "0", "0", "2024,02,14"},      // interval 0: every run
        {"2:2476/1", "Alpha", "FILES", "1", "0", "2024,02,01", "pw"},  // the same file twice: one item
        {"2:2476/1", "Alpha", "OFF", "0", "1", "2024,01,01"},        // switched off
        {"2:2476/2", "Beta", "B1", "0", "0", "2024,02,14"},
        {"2:2476/2", "Beta", "LATER", "0", "0", "2024,03,01"},       // requested after today
    };
    dir.write("MAGIC.DAT", Lines(lines));
    CAutoRequestDlg dialog(&aliases, nullptr);
    EXPECT_TRUE(dialog.OnRequest(IDate(IDate::february, 14, 2024)));

    // The name is the net and the node as four hex digits each: 2476 is 09ac, and nodes 1 and 2
    // are 0001 and 0002. Within one request the files come sorted, and the two FILES entries give
    // a single line.
    EXPECT_EQ(dir.read("out/09ac0001.req"), "DAILY\r\nFILES\r\n");
    EXPECT_EQ(dir.read("out/09ac0002.req"), "B1\r\n");

    EXPECT_EQ(closeWithOK(dialog), 1u);
    std::vector<Line> expected = lines;
    // Only the requested entries (0, 2, 3, 5) take today's date. The one that is not yet due, the
    // inactive one and LATER keep their dates.
    for (size_t index : {0, 2, 3, 5})
        expected[index].date = "2024,02,14";
    // Beta's address was read second, so its group is saved first. Alpha's entries keep their file
    // order.
    EXPECT_EQ(magicFile(), Lines({expected[5], expected[6], expected[0], expected[1], expected[2], expected[3],
                                  expected[4]}));
}

TEST_F(AutoRequestDlgTest, EntriesOfAnAliasThatMovedGoOutOneByOneToItsAddress)
{
    // Alpha is at 2:2476/1 now; its entries still name the old address. Each
    // entry is a request of its own: one request would sort its files.
    dir.write("MAGIC.DAT", Lines({{"2:2476/7", "Alpha", "ZETA", "0"}, {"2:2476/7", "Alpha", "ALPHA", "0"}}));
    CAutoRequestDlg dialog(&aliases, nullptr);
    EXPECT_TRUE(dialog.OnRequest(IDate(IDate::february, 14, 2024)));
    // The entries still name 2:2476/7, but the request goes to Alpha's current node 1. The files
    // keep their file order, ZETA before ALPHA, and nothing is written for node 7.
    EXPECT_EQ(dir.read("out/09ac0001.req"), "ZETA\r\nALPHA\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out/09ac0007.req"));
}

TEST_F(AutoRequestDlgTest, AMailboxWhoseRequestFailsKeepsItsFilesAndStaysDue)
{
    // Alpha's requests go to a secure outbound that cannot be made.
    dir.write("blocked", "a file where the outbound would go");
    config.SetSecureOutbound((dir.dir() + "blocked/").c_str());
    // Alpha is found through a probe alias that carries only the name, then replaced by a copy
    // with useSecOutbound set.
    CAlias alpha = aliases.elementWithKey(MakeAlias("Alpha", ""));
    aliases.removeElementWithKey(alpha);
    alpha.SetFlags(CAlias::useSecOutbound);
    aliases.add(alpha);

    const std::vector<Line> lines = {
        {"2:2476/2", "Beta", "FILE3", "0", "0", "2024,01,01"},
        {"2:2476/1", "Alpha", "FILE1", "0", "0", "2024,01,01"},
        {"2:2476/1", "Alpha", "FILE2", "0", "0", "2024,01,01"},
    };
    dir.write("MAGIC.DAT", Lines(lines));
    CAutoRequestDlg dialog(&aliases, nullptr);
    // Alpha's address was read after Beta's, so its group stands on top.
    ASSERT_EQ(texts(dialog)[0], "\tFILE1\tAlpha\t\t") << "the failing mailbox comes first";
    {
        DialogDriver driver;
        driver.answerMessageBox(IMessageBox::ok);
        EXPECT_FALSE(dialog.OnRequest(IDate(IDate::february, 14, 2024)));
        ASSERT_EQ(driver.seen().size(), 1u) << "one message, for the request that failed";
        EXPECT_TRUE(driver.seen()[0].isMessageBox);
        // The message names the mailbox and its address, followed by the resource texts, the
        // outbound path and errno 20.
        EXPECT_EQ(driver.seen()[0].text, "Alpha (2:2476/1)\n" + Text(5028) + "\n" + (dir.dir() + "blocked/").c_str()
                                             + "\n\n" + Text(5092) + "\n" + Text(5112) + "20 (ENOTDIR).")
            << "the mailbox, and the file and reason as the request dialog tells them";
    }

    // Beta's request is still written, though OnRequest reports false for the run as a whole.
    EXPECT_EQ(dir.read("out/09ac0002.req"), "FILE3\r\n") << "Beta's request holds its own file only";
    EXPECT_FALSE(std::filesystem::exists(dir / "out/09ac0001.req"));

    EXPECT_EQ(closeWithOK(dialog), 1u);
    Line beta = lines[0];
    beta.date = "2024,02,14";
    // Alpha's two entries keep their old date, so both are requested again next time.
    EXPECT_EQ(magicFile(), Lines({lines[1], lines[2], beta})) << "Alpha's entries stay due";
}

TEST_F(AutoRequestDlgTest, CancelAfterARequestRunKeepsTheFile)
{
    const std::string original = Lines({{"2:2476/1", "Alpha", "DAILY", "0", "0", "2024,01,01"}});
    dir.write("MAGIC.DAT", original);
    CAutoRequestDlg dialog(&aliases, nullptr);
    // The request command writes the request file at once, before the dialog closes.
    DialogDriver::command(dialog, cmdRequest);
    EXPECT_EQ(dir.read("out/09ac0001.req"), "DAILY\r\n");

    DialogDriver driver;
    driver.answerDialog([](IFrameWindow& shown) { DialogDriver::press(shown, 2); });
    // Cancel (2) throws away the new dates, so MAGIC.DAT stays as it was and no backup is made.
    EXPECT_EQ(dialog.showModally(), 2u);
    DialogDriver::processEvents();
    EXPECT_EQ(magicFile(), original) << "the entry is due again next time";
    EXPECT_FALSE(std::filesystem::exists(dir / "MAGIC.BAK"));
}

TEST_F(AutoRequestDlgTest, AFailedSaveLeavesMagicDatAndItsBackup)
{
    const std::string original = Lines({{"2:2476/1", "Alpha", "FILES"}});
    dir.write("MAGIC.DAT", original);
    // A backup that cannot be removed stops the rotation before it starts.
    std::filesystem::create_directory(dir / "MAGIC.BAK");
    dir.write("MAGIC.BAK/keep", "");

    CAutoRequestDlg dialog(&aliases, nullptr);
    list(dialog)->setCurrentRow(0);
    DialogDriver::command(dialog, cmdDelete);
    // The delete is not saved: ReadData fails and leaves MAGIC.DAT as it was.
    EXPECT_FALSE(dialog.ReadData());
    EXPECT_EQ(magicFile(), original);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "MAGIC.BAK"));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    // Exactly the four entries the test itself made remain in the directory.
    EXPECT_EQ(left, (std::vector<std::string>{"MAGIC.BAK", "MAGIC.DAT", "in", "out"})) << "no temporary file stays";
}

TEST_F(AutoRequestDlgTest, WithoutMagicDatTheListStartsEmptyAndOKCreatesIt)
{
    CAutoRequestDlg dialog(&aliases, nullptr);
    EXPECT_TRUE(texts(dialog).empty());
    EXPECT_EQ(selectedRow(dialog), -1);
    // Edit and delete run with no row selected and must do nothing.
    DialogDriver::command(dialog, cmdEdit);
    DialogDriver::command(dialog, cmdDelete);
    // With no entries there is nothing to request, and OnRequest reports success.
    EXPECT_TRUE(dialog.OnRequest());
    EXPECT_EQ(closeWithOK(dialog), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir / "MAGIC.DAT"));
    EXPECT_EQ(magicFile(), "");
}

}  // namespace
