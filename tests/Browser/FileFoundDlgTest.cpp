// The files-found-locally dialog on real directories: which controls the
// choices enable, what it remembers for the next dialog, and what a copy or
// move does to the files and their FILES.BBS lists.

#include "DialogDriver.h"
#include "TempDir.h"

#include "Config.h"
#include "FileFoundChoices.h"
#include "FileFoundDlg.h"
#include "IFrameWindow.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Short names for the dialog's control ids, used with the DialogDriver lookups below.
constexpr unsigned long targetField = CFileFoundDlg::targetId;
constexpr unsigned long updateBox = CFileFoundDlg::updateId;
constexpr unsigned long moveBox = CFileFoundDlg::moveId;
constexpr unsigned long copyRadio = CFileFoundDlg::copyId;
constexpr unsigned long requestRadio = CFileFoundDlg::requestId;
constexpr unsigned long newRadio = CFileFoundDlg::newDescriptionId;
constexpr unsigned long keepRadio = CFileFoundDlg::keepDescriptionId;

// Copies by length rather than up to a null byte, so the whole text, including bytes of the
// dialog's code page, is compared.
std::string Str(const IString& s)
{
    return std::string(static_cast<const char*>(s), s.length());
}

// Looks the control up through the driver; the id must name a control of this dialog.
bool Enabled(const IWindow& dialog, unsigned long id)
{
    return DialogDriver::control(dialog, id)->isEnabled();
}

class FileFoundDlgTest : public ::testing::Test {
protected:
    // fileFoundChoices is shared and every dialog stores into it, so each test starts from the
    // default choices. The index record names "bingo.zip" in lower case while the file on disk is
    // "Bingo.Zip". The record's size, 22, is the length of the text written.
    void SetUp() override
    {
        fileFoundChoices = CFileFoundChoices();
        config.SetInbound(inbound.dir().c_str());
        source.write("Bingo.Zip", "the local file's bytes");
        found.name = "bingo.zip";
        found.directory = source.path().string().c_str();
        found.date = IDate(5, IDate::march, 1998);
        found.size = 22;
    }

    // Shows the dialog, lets answer set its controls and press its buttons,
    // answers the message boxes with OK and lets a copy dialog run to its
    // end. The dialog's result; what it showed goes into seen. Each run has
    // a driver of its own: a copy may end before the driver sees it, and
    // its unused answer must not reach the next dialog.
    unsigned long run(const std::function<void(IFrameWindow&)>& answer, int messageBoxes = 0, bool copies = false)
    {
        CFileFoundDlg dialog(found, "Bingo! Das Spiel", nullptr);
        DialogDriver driver;
        driver.answerDialog(answer);
        // Runs that copy queue a second, empty answer for the copy dialog as well.
        if (copies)
            driver.answerDialog([](IFrameWindow&) {});
        for (int n = 0; n < messageBoxes; ++n)
            driver.answerMessageBox(IMessageBox::ok);
        // Runs modally with the queued answers, then processes events so that anything left by the
        // dialog's end is handled before the driver's record is read.
        const unsigned long result = dialog.showModally();
        DialogDriver::processEvents();
        seen = driver.seen();
        // The count adds up over every run of a test, so a single check at the end covers them
        // all.
        unexpected += driver.unexpected();
        return result;
    }

    // Checks the copy radio first, because it enables the target field and the boxes, as the
    // enabling test shows; then it sets the path and both boxes.
    static void copyTo(IFrameWindow& dialog, const std::string& target, bool update, bool move)
    {
        DialogDriver::setChecked(dialog, copyRadio);
        DialogDriver::setText(dialog, targetField, target.c_str());
        DialogDriver::setChecked(dialog, updateBox, update);
        DialogDriver::setChecked(dialog, moveBox, move);
    }

    TempDir inbound;
    TempDir source;
    TempDir target;
    // The index record the dialog is built from; SetUp points it at the source directory.
    CRoster::Result found;
    std::vector<DialogDriver::Seen> seen;
    size_t unexpected = 0;
};

TEST_F(FileFoundDlgTest, ShowsTheLocalFileAndEnablesTheCopyChoicesOnlyForACopy)
{
    // Remembered choices from an earlier dialog: the dialog must start with the remembered target,
    // move checked and the keep-description radio, while request anyway is still the checked
    // action.
    fileFoundChoices.targetTaken = true;
    fileFoundChoices.targetDirectory = "/remembered/";
    fileFoundChoices.move = 1;
    fileFoundChoices.newDescription = 0;
    // 1234567 bytes are shown with dot grouping, and 1234567 / 1048576 = 1.177 is cut (not
    // rounded) to "1,1 MB".
    found.size = 1234567;
    CFileFoundDlg dialog(found, "", nullptr);
    EXPECT_EQ(Str(DialogDriver::text(dialog, CFileFoundDlg::nameId)), "Bingo.Zip") << "as the directory spells it";
    EXPECT_EQ(Str(DialogDriver::text(dialog, CFileFoundDlg::sizeId)), "1.234.567 Bytes (1,1 MB)");
    EXPECT_EQ(Str(DialogDriver::text(dialog, targetField)), "/remembered/");
    EXPECT_TRUE(DialogDriver::isChecked(dialog, requestRadio));
    EXPECT_TRUE(DialogDriver::isChecked(dialog, moveBox));
    EXPECT_TRUE(DialogDriver::isChecked(dialog, updateBox));
    EXPECT_TRUE(DialogDriver::isChecked(dialog, keepRadio));

    struct Step {
        const char* why;
        unsigned long control;
        bool checked;
        bool target, boxes, descriptions;
    } const steps[] = {
        {"request anyway at the start", 0, true, false, false, false},
        {"copy enables everything", copyRadio, true, true, true, true},
        {"no FILES.BBS update, no description choice", updateBox, false, true, true, false},
        {"request anyway again", requestRadio, true, false, false, false},
        {"copy without the update box", copyRadio, true, true, true, false},
        {"the update box back on", updateBox, true, true, true, true},
    };
    for (const Step& step : steps) {
        if (step.control)
            DialogDriver::setChecked(dialog, step.control, step.checked);
        EXPECT_EQ(Enabled(dialog, targetField), step.target) << step.why;
        EXPECT_EQ(Enabled(dialog, moveBox), step.boxes) << step.why;
        EXPECT_EQ(Enabled(dialog, updateBox), step.boxes) << step.why;
        EXPECT_EQ(Enabled(dialog, newRadio), step.descriptions) << step.why;
        EXPECT_EQ(Enabled(dialog, keepRadio), step.descriptions) << step.why;
    }
}

TEST_F(FileFoundDlgTest, ShowsTheDateWithGermanNamesWhateverTheLocale)
{
    struct Case {
        IDate date;
        const char* shown;  // code page 437: 0x84 is the "ä" of "Mär"
    } const cases[] = {
        {IDate(5, IDate::march, 1998), "Do, 05. M\x84r 1998"},
        {IDate(15, IDate::december, 2026), "Di, 15. Dez 2026"},
        {IDate(1, IDate::may, 2022), "So, 01. Mai 2022"},
        {IDate(31, IDate::october, 2022), "Mo, 31. Okt 2022"},
        {IDate(19, IDate::january, 2038), "Di, 19. Jan 2038"},
    };
    // A new dialog is built for each date, since the date text is read from the record when the
    // dialog is made.
    for (const Case& c : cases) {
        found.date = c.date;
        CFileFoundDlg dialog(found, "", nullptr);
        EXPECT_EQ(Str(DialogDriver::text(dialog, CFileFoundDlg::dateId)), c.shown);
    }
}

TEST_F(FileFoundDlgTest, ShowsTheIndexSpellingOfANameThatIsNoLongerInItsDirectory)
{
    // No file of this name is in the source directory, so the name is shown as the index spells
    // it.
    found.name = "gone.zip";
    CFileFoundDlg dialog(found, "", nullptr);
    EXPECT_EQ(Str(DialogDriver::text(dialog, CFileFoundDlg::nameId)), "gone.zip");
}

TEST_F(FileFoundDlgTest, ShowsTheRealSizeOfAFileTooLargeForTheIndex)
{
    // The index holds 32 bits of a size; for a file of 4 GiB or more ROSTER
    // stores the largest, which says only "at least".
    std::filesystem::resize_file(source / "Bingo.Zip", std::uintmax_t{1} << 32);  // sparse
    // A named pipe under an index name: opening it to read a size would block until a writer came,
    // so the dialog must tell it apart from a file.
    ASSERT_EQ(mkfifo((source / "pipe.zip").c_str(), 0600), 0);
    struct Case {
        const char* why;
        const char* name;
        const char* shown;
    } const cases[] = {
        {"the file tells its size", "bingo.zip", "4.294.967.296 Bytes (4.096 MB)"},
        {"the file is gone", "gone.zip", "mindestens 4.294.967.295 Bytes (4.095,9 MB)"},
        {"a pipe is no file, and is not waited on", "pipe.zip", "mindestens 4.294.967.295 Bytes (4.095,9 MB)"},
    };
    for (const Case& c : cases) {
        found.name = c.name;
        // The stored size is the largest the index holds. A real file of 2^32 bytes shows exactly
        // 4096 MB. Otherwise 4294967295 / 1048576 = 4095.999…, cut to "4.095,9" and marked as a
        // lower bound.
        found.size = CRoster::largestSize;
        CFileFoundDlg dialog(found, "", nullptr);
        EXPECT_EQ(Str(DialogDriver::text(dialog, CFileFoundDlg::sizeId)), c.shown) << c.why;
    }
}

TEST_F(FileFoundDlgTest, RequestAnywayEndsWithOneAndRemembersTheDescriptionChoice)
{
    // With no target remembered, the field starts at the configured inbound. Keep is chosen under
    // copy before going back to request anyway, so it is still the description choice stored when
    // the dialog ends with 1.
    EXPECT_EQ(run([](IFrameWindow& dialog) {
                  EXPECT_EQ(Str(DialogDriver::text(dialog, targetField)), Str(config.Inbound()));
                  DialogDriver::setChecked(dialog, copyRadio);
                  DialogDriver::setChecked(dialog, keepRadio);
                  DialogDriver::setChecked(dialog, requestRadio);
                  DialogDriver::press(dialog, 1);
              }),
              1u);
    EXPECT_EQ(fileFoundChoices.newDescription, 0);
    // Requesting anyway copies and moves nothing; the local file stays.
    EXPECT_TRUE(std::filesystem::exists(source / "Bingo.Zip"));
}

TEST_F(FileFoundDlgTest, CopiesIntoADirectoryWithANewEntryAndRemembersTheChoices)
{
    const std::string dir = target.path().string();  // no trailing "/": an existing directory
    EXPECT_EQ(run([dir](IFrameWindow& dialog) {
                  copyTo(dialog, dir, true, false);
                  DialogDriver::press(dialog, 1);
              }, 0, true),
              2u);
    EXPECT_EQ(target.read("Bingo.Zip"), "the local file's bytes");
    // The update box is on and new description is the default, so the entry is the name as the
    // directory spells it plus the description given to the dialog, ended by CRLF.
    EXPECT_EQ(target.read("FILES.BBS"), "Bingo.Zip Bingo! Das Spiel\r\n");
    EXPECT_TRUE(std::filesystem::exists(source / "Bingo.Zip"));
    // target.dir() ends with a separator that the typed path lacked, so the stored directory is
    // expected in that form.
    EXPECT_EQ(Str(fileFoundChoices.targetDirectory), target.dir());
    EXPECT_EQ(fileFoundChoices.updateFilesBbs, 1);
    EXPECT_EQ(fileFoundChoices.move, 0);
    EXPECT_EQ(unexpected, 0u);

    // The next dialog starts where this one ended.
    EXPECT_EQ(run([&](IFrameWindow& dialog) {
                  EXPECT_EQ(Str(DialogDriver::text(dialog, targetField)), target.dir());
                  DialogDriver::press(dialog, 2);
              }),
              2u);
}

TEST_F(FileFoundDlgTest, MovesUnderANewNameKeepingTheDescriptionAndTakesTheSourceEntryOut)
{
    // The source list holds the file's entry with a continuation line starting with '>', followed
    // by a longer name that only begins the same way. The move must drop just the first two lines
    // and keep the "BINGO.ZIPX" line.
    source.write("files.bbs", "Bingo.Zip  lokale Beschreibung\r\n>Zeile zwei\r\nBINGO.ZIPX other\r\n");
    target.write("FILES.BBS", "ALPHA.ZIP a\r\nneu.zip alt\r\n");
    const std::string path = target.dir() + "neu.zip";
    // The target file must not exist; its FILES.BBS entry does, and keeps its text.
    EXPECT_EQ(run([path](IFrameWindow& dialog) {
                  copyTo(dialog, path, true, true);
                  DialogDriver::setChecked(dialog, keepRadio);
                  DialogDriver::press(dialog, 1);
              }, 0, true),
              2u);
    // The file arrives under the new name given in the path, not under its own name.
    EXPECT_EQ(target.read("neu.zip"), "the local file's bytes");
    EXPECT_EQ(target.read("FILES.BBS"), "ALPHA.ZIP a\r\nneu.zip alt\r\n");
    // After a move the source file is gone, and its list loses only the matching entry.
    EXPECT_FALSE(std::filesystem::exists(source / "Bingo.Zip"));
    EXPECT_EQ(source.read("files.bbs"), "BINGO.ZIPX other\r\n");
    EXPECT_EQ(fileFoundChoices.move, 1);
    EXPECT_EQ(Str(fileFoundChoices.targetDirectory), target.dir());
}

TEST_F(FileFoundDlgTest, RefusesTargetsThatExistOrAreMissing)
{
    source.write("FILES.BBS", "Bingo.Zip b\r\n");
    target.write("Bingo.Zip", "someone else's file");
    // The target that is there, and why it is refused.
    const auto refused = [](const std::string& path) {
        return path + "\n\nDie Zieldatei kann nicht angelegt werden.\n"
                      "Eine Datei oder ein Verzeichnis dieses Namens ist bereits vorhanden.";
    };
    const struct {
        const char* why;
        std::string target;
        std::string message;
    } cases[] = {
        {"no target", "", "Es wurde kein Zielverzeichnis angegeben"},
        {"the source directory itself", source.dir(), refused(source.dir() + "Bingo.Zip")},
        {"the source through a link", (target / "link").string(), refused((target / "link").string())},
        {"another file of that name", target.dir(), refused(target.dir() + "Bingo.Zip")},
    };
    // The link is created after the cases are built and points at the source file. A target that
    // reaches the source through it is refused like the source itself, with the link's path in the
    // message.
    std::filesystem::create_symlink(source / "Bingo.Zip", target / "link");
    for (const auto& c : cases) {
        const std::string path = c.target;
        // Each case expects one message box answered with OK, after which button 2 ends the dialog
        // with 2.
        EXPECT_EQ(run(
                      [path](IFrameWindow& dialog) {
                          copyTo(dialog, path, true, true);
                          DialogDriver::press(dialog, 1);
                          DialogDriver::press(dialog, 2);
                      },
                      1),
                  2u)
            << c.why;
        // The last thing shown must be the message box with the refusal text.
        ASSERT_FALSE(seen.empty());
        EXPECT_TRUE(seen.back().isMessageBox) << c.why;
        EXPECT_EQ(Str(seen.back().text), c.message) << c.why;
        // A refused target leaves both files and the source list as they were.
        EXPECT_EQ(source.read("Bingo.Zip"), "the local file's bytes") << c.why;
        EXPECT_EQ(source.read("FILES.BBS"), "Bingo.Zip b\r\n") << c.why;
        EXPECT_EQ(target.read("Bingo.Zip"), "someone else's file") << c.why;
    }
    EXPECT_EQ(unexpected, 0u);
}

TEST_F(FileFoundDlgTest, AMoveWhoseTargetListCannotBeWrittenKeepsTheSource)
{
    source.write("FILES.BBS", "Bingo.Zip b\r\n");
    // A directory named FILES.BBS in the target makes writing the target list fail.
    std::filesystem::create_directory(target / "FILES.BBS");  // in the way of the new list
    const std::string dir = target.dir();
    EXPECT_EQ(run(
                  [dir](IFrameWindow& dialog) {
                      copyTo(dialog, dir, true, true);
                      DialogDriver::press(dialog, 1);
                      DialogDriver::press(dialog, 2);
                  },
                  1, true),
              2u);
    // The failure shows a box naming FILES.BBS. The source file and its list stay, and move is not
    // stored as the remembered choice.
    EXPECT_TRUE(seen.back().isMessageBox);
    EXPECT_NE(Str(seen.back().text).find("FILES.BBS"), std::string::npos);
    EXPECT_EQ(source.read("Bingo.Zip"), "the local file's bytes");
    EXPECT_EQ(source.read("FILES.BBS"), "Bingo.Zip b\r\n");
    EXPECT_EQ(fileFoundChoices.move, 0);
}

}  // namespace
