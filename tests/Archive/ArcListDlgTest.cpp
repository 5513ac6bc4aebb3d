// The archive-content picker, run headless on real archives: it lists on its own
// thread, sorts by name, takes a single member by itself with the auto-unpack
// setting, and can be cancelled while it reads.

#include "ArcListDlg.h"

#include "ArchiveFixtures.h"
#include "Config.h"
#include "DialogDriver.h"
#include "HelpWindow.h"
#include "IHelpWindow.h"
#include "IListBox.h"
#include "TempDir.h"
#include "WindowMessages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the event loop until the condition holds; false when it never did.
bool WaitFor(const std::function<bool()>& condition)
{
    // Polls the condition and gives up after 60 seconds of wall time, so a reader that never ends
    // fails the test instead of hanging it; each round first delivers posted events, then handles
    // pending events for at most 10 ms before the condition is checked again.
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 60000)
            return false;
        // Called from inside an answer: messages posted by the reader are not
        // always delivered by a nested processEvents alone.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Reads the text of every line of the picker's list box through an IListBox bound to the dialog,
// in list order; an empty list gives an empty vector.
std::vector<std::string> Lines(IWindow& dialog)
{
    IListBox list(CArcListDlg::listBoxId, &dialog);
    std::vector<std::string> lines;
    for (unsigned long i = 0; i < list.count(); ++i)
        lines.emplace_back(list.itemText(i));
    return lines;
}

long Selection(IWindow& dialog)
{
    return IListBox(CArcListDlg::listBoxId, &dialog).selection();
}

bool OkEnabled(IWindow& dialog)
{
    return DialogDriver::control(dialog, DID_OK)->isEnabled();
}

// Enter or a double click on the selected line, as the list reports it.
void ConfirmSelectedLine(IWindow& dialog)
{
    // qobject_cast gives null when the control is not a QListWidget; ASSERT_NE then leaves this
    // function before the signal is emitted.
    auto* list = qobject_cast<QListWidget*>(DialogDriver::control(dialog, CArcListDlg::listBoxId));
    ASSERT_NE(list, nullptr);
    // Emitting itemActivated for the current item stands in for the key or mouse events, so the
    // dialog's handler for an activated line runs directly.
    emit list->itemActivated(list->currentItem());
}

// The picker with two hooks for the tests: it tells when the end of its reader
// has reached the dialog, and, when held, its reader waits at the start until the
// test lets it go, so that the test acts while the reader is certainly at work.
class Picker : public CArcListDlg {
public:
    // The picker deletes itself once it has ended, so the tests create it with new and never
    // delete it; a QPointer to its widget tells whether it is gone.
    Picker(const fs::path& archive, TFileType kind, IString* result, IWindow* owner = nullptr, bool held = false)
        : CArcListDlg(archive.c_str(), kind, result, owner), m_held(held)
    {
        setAutoDeleteObject();
    }
    ~Picker() override
    {
        // The reader is let go before Stop, so a reader still held in Run can leave its wait and
        // end instead of blocking the destruction.
        release();
        Stop(1);
    }

    int Run() override
    {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // With held false the predicate is already true and the reader goes straight on;
            // otherwise it sleeps until release clears the flag.
            m_released.wait(lock, [this] { return !m_held; });
        }
        return CArcListDlg::Run();
    }

    void OnThreadDone() override
    {
        // First: the dialog may be gone once the picker has handled it.
        m_threadDone = true;
        CArcListDlg::OnThreadDone();
    }

    bool threadDone() const { return m_threadDone; }

    // The flag is cleared under the mutex before the notify, so a reader checking its predicate
    // cannot miss the change; calling this twice, as the destructor may, does no harm.
    void release()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_held = false;
        }
        m_released.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    // Guarded by m_mutex; read by the reader in Run and written by release.
    bool m_held;
    // Set on the dialog's side when the reader's end arrives, and polled by WaitFor in the tests.
    bool m_threadDone = false;
};

class ArcListDlgTest : public testing::Test {
protected:
    // config is shared by all tests, so its flags are saved here and restored in TearDown, keeping
    // one test's auto-unpack setting out of the next.
    void SetUp() override { m_savedFlags = config.Flags(); }
    void TearDown() override { config.SetFlags(m_savedFlags); }

    void setAutoUnpack(bool on)
    {
        // Only the defAutoUnpack bit is changed; every other flag keeps the value saved in SetUp.
        config.SetFlags(on ? m_savedFlags | CConfig::defAutoUnpack : m_savedFlags & ~CConfig::defAutoUnpack);
    }

    // A ZIP archive made by zip from files of these names.
    fs::path zipOf(const std::vector<std::string>& names)
    {
        std::vector<std::string> argv{"zip", "-q", "list.zip"};
        for (const std::string& name : names) {
            // Each file holds its own name and CRLF, so every member has content that can be told
            // apart.
            WriteFileBytes(dir / name, name + "\r\n");
            argv.push_back(name);
        }
        const ProgramResult made = RunProgram(dir.path(), argv);
        // EXPECT rather than ASSERT, so the path is still returned and the test goes on to fail
        // later with its own message.
        EXPECT_EQ(made.exitCode, 0) << made.output;
        return dir / "list.zip";
    }

    // Runs the picker; `answer` gets the dialog once the end of its reader has reached
    // it, unless the dialog has ended by itself by then.
    unsigned long run(const fs::path& archive, TFileType kind, const std::function<void(CArcListDlg&)>& answer)
    {
        // The picker writes the chosen name into the fixture's result, which starts as "unchanged"
        // so the tests can tell whether anything was written.
        auto* dialog = new Picker(archive, kind, &result);
        const QPointer<QWidget> window(dialog->widget());
        DialogDriver driver;
        driver.answerDialog([&](IFrameWindow&) {
            // The answer comes only once the dialog has ended or hidden itself, or once the
            // reader's end has reached it; when auto-unpack takes a single member, the window is
            // gone first and the answer is skipped.
            ASSERT_TRUE(WaitFor([&] { return !window || !window->isVisible() || dialog->threadDone(); }));
            if (window && window->isVisible())
                answer(*dialog);
        });
        // The tests expect 1 when a name was taken or OK was pressed, and 2 after Cancel.
        const unsigned long ended = dialog->showModally();
        // Lets the dialog's deferred self-deletion run before the QPointer is checked.
        DialogDriver::processEvents();
        EXPECT_FALSE(window) << "the dialog is gone after it ended";
        EXPECT_EQ(driver.unexpected(), 0u);
        return ended;
    }

    TempDir dir;
    IString result = "unchanged";

private:
    uint32_t m_savedFlags = 0;
};

TEST_F(ArcListDlgTest, ASingleMemberIsTakenAtOnceWithAutoUnpack)
{
    setAutoUnpack(true);
    const fs::path archive = zipOf({"FILES.TXT"});
    bool askedTheUser = false;
    // The answer would cancel and end with 2, so the expected 1 together with askedTheUser staying
    // false shows that no question was put.
    EXPECT_EQ(run(archive, ftZip, [&](CArcListDlg& dialog) {
                  askedTheUser = true;
                  dialog.OnCancel();
              }),
              1u);
    EXPECT_FALSE(askedTheUser);
    EXPECT_EQ(result, "FILES.TXT");
}

TEST_F(ArcListDlgTest, ASingleMemberWaitsForTheUserWithoutAutoUnpack)
{
    setAutoUnpack(false);
    const fs::path archive = zipOf({"FILES.TXT"});
    const struct {
        const char* how;
        std::function<void(CArcListDlg&)> confirm;
    } ways[] = {
        {"the OK button", [](CArcListDlg& dialog) { DialogDriver::press(dialog, DID_OK); }},
        {"Enter or a double click on the line", [](CArcListDlg& dialog) { ConfirmSelectedLine(dialog); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // Both ways run against the same archive, so result is reset before each round.
        result = "unchanged";
        std::vector<std::string> shown;
        EXPECT_EQ(run(archive, ftZip, [&](CArcListDlg& dialog) {
                      shown = Lines(dialog);
                      EXPECT_EQ(Selection(dialog), 0);
                      EXPECT_TRUE(OkEnabled(dialog));
                      EXPECT_EQ(result, "unchanged");
                      way.confirm(dialog);
                  }),
                  1u);
        ASSERT_EQ(shown.size(), 1u);
        // Each line is a date, a tab and the name; comparing from the tab leaves out the date,
        // which depends on when zip ran.
        EXPECT_EQ(shown[0].substr(shown[0].find('\t')), "\tFILES.TXT");
        EXPECT_EQ(result, "FILES.TXT");
    }
}

TEST_F(ArcListDlgTest, ListsMembersSortedByNameWithTheirDatesAndHandsBackTheChosenName)
{
    // With auto-unpack on, more than one member still leaves the choice to the user.
    setAutoUnpack(true);
    RarWriter rar;
    rar.addFile({"ZETA.TXT", "z", PackDosDate(2001, 12, 31), PackDosTime(23, 59, 58)});
    rar.addFile({"DIR\\FILE.TXT", "d", PackDosDate(1998, 3, 5), PackDosTime(12, 0, 0)});
    rar.addFile({"ALPHA.TXT", "a", PackDosDate(1985, 7, 4), PackDosTime(6, 7, 8)});
    rar.addFile({"alpha.txt", "b", PackDosDate(2024, 2, 29), PackDosTime(8, 0, 0)});
    WriteFileBytes(dir / "list.rar", rar.bytes());

    std::vector<std::string> shown;
    EXPECT_EQ(run(dir / "list.rar", ftRar, [&](CArcListDlg& dialog) {
                  shown = Lines(dialog);
                  EXPECT_EQ(Selection(dialog), 0);
                  DialogDriver::selectItem(dialog, CArcListDlg::listBoxId, 1);
                  DialogDriver::press(dialog, DID_OK);
              }),
              1u);
    EXPECT_EQ(shown, (std::vector<std::string>{"04.07.85\tALPHA.TXT", "05.03.98\tDIR\\FILE.TXT",
                                               "31.12.01\tZETA.TXT", "29.02.24\talpha.txt"}));
    EXPECT_EQ(result, "DIR\\FILE.TXT");
}

TEST_F(ArcListDlgTest, ARepeatedNameKeepsTheFirstMemberAndTheListingGoesOn)
{
    setAutoUnpack(false);
    ZooWriter zoo;
    zoo.add({"FILES.TXT", "first", PackDosDate(1998, 3, 5)});
    // Same name with another date: the listing keeps the first member, dated 05.03.98, and still
    // lists LAST.TXT after it.
    zoo.add({"FILES.TXT", "second, longer", PackDosDate(1999, 1, 2)});
    zoo.add({"LAST.TXT", "last"});
    WriteFileBytes(dir / "list.zoo", zoo.bytes());

    std::vector<std::string> shown;
    EXPECT_EQ(run(dir / "list.zoo", ftZoo, [&](CArcListDlg& dialog) {
                  shown = Lines(dialog);
                  DialogDriver::press(dialog, DID_CANCEL);
              }),
              2u);
    EXPECT_EQ(shown, (std::vector<std::string>{"05.03.98\tFILES.TXT", "05.03.98\tLAST.TXT"}));
    EXPECT_EQ(result, "unchanged");
}

TEST_F(ArcListDlgTest, WithoutMembersTheListStaysEmptyAndOkDisabled)
{
    setAutoUnpack(true);
    WriteFileBytes(dir / "LIST.TXT", "FILES.TXT  1234  a list, not an archive\r\n");
    // Only a ZIP end-record signature, with nothing else of the archive.
    WriteFileBytes(dir / "cut.zip", "PK\x05\x06");
    const struct {
        const char* why;
        fs::path file;
        TFileType kind;
    } cases[] = {
        {"a PAK archive lists nothing", dir / "LIST.TXT", ftPak},
        {"a binary file", dir / "LIST.TXT", ftBinary},
        {"a text file", dir / "LIST.TXT", ftText},
        {"a damaged archive", dir / "cut.zip", ftZip},
        {"a missing file", dir / "missing.zip", ftZip},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Values that the checks reject, so each case fails if the answer never ran.
        std::vector<std::string> shown{"not looked at"};
        bool okEnabled = true;
        EXPECT_EQ(run(c.file, c.kind, [&](CArcListDlg& dialog) {
                      shown = Lines(dialog);
                      okEnabled = OkEnabled(dialog);
                      DialogDriver::press(dialog, DID_CANCEL);
                  }),
                  2u);
        EXPECT_TRUE(shown.empty());
        EXPECT_FALSE(okEnabled);
        EXPECT_EQ(result, "unchanged");
    }
}

TEST_F(ArcListDlgTest, OkWithNothingSelectedHandsBackAnEmptyName)
{
    setAutoUnpack(false);
    WriteFileBytes(dir / "LIST.TXT", "not an archive\r\n");
    // OnOK is called directly, past the disabled OK button; with no line selected the picker hands
    // back an empty name and ends with 1.
    EXPECT_EQ(run(dir / "LIST.TXT", ftBinary, [](CArcListDlg& dialog) { dialog.OnOK(); }), 1u);
    EXPECT_EQ(result, "");
}

TEST_F(ArcListDlgTest, CancelWhileTheArchiveIsReadEndsAtOnce)
{
    setAutoUnpack(true);
    const fs::path archive = zipOf({"FILES.TXT"});
    // Held: the reader waits in Run, so the answer certainly runs while it is busy.
    auto* dialog = new Picker(archive, ftZip, &result, nullptr, true);
    const QPointer<QWidget> window(dialog->widget());
    bool reading = false;
    bool okEnabled = true;
    DialogDriver driver;
    driver.answerDialog([&](IFrameWindow&) {
        reading = dialog->isStarted();
        // The OK button is still disabled while nothing has been listed.
        okEnabled = OkEnabled(*dialog);
        DialogDriver::press(*dialog, DID_CANCEL);
        // The reader now finds the stop request before its first member.
        dialog->release();
    });
    EXPECT_EQ(dialog->showModally(), 2u);
    EXPECT_TRUE(reading);
    EXPECT_FALSE(okEnabled);
    // Deleting the dialog waits for the reader.
    DialogDriver::processEvents();
    EXPECT_FALSE(window);
    // Auto-unpack is on and the archive has a single member, so without the Cancel FILES.TXT would
    // have been taken.
    EXPECT_EQ(result, "unchanged") << "the single member was not taken after Cancel";
}

TEST_F(ArcListDlgTest, ACloseRequestWhileReadingStopsTheReaderAndKeepsTheDialog)
{
    setAutoUnpack(false);
    const fs::path archive = zipOf({"FILES.TXT", "README.1ST"});
    auto* dialog = new Picker(archive, ftZip, &result, nullptr, true);
    std::vector<std::string> shown{"not looked at"};
    bool stayed = false;
    DialogDriver driver;
    driver.answerDialog([&](IFrameWindow&) {
        // The close request comes while the reader is held, so the reader meets the stop before
        // its first member; the dialog stays open and its list stays empty.
        dialog->sendEvent(WM_CLOSE);
        dialog->release();
        ASSERT_TRUE(WaitFor([&] { return dialog->threadDone(); }));
        stayed = dialog->isVisible();
        shown = Lines(*dialog);
        DialogDriver::press(*dialog, DID_CANCEL);
    });
    EXPECT_EQ(dialog->showModally(), 2u);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(shown.empty()) << "the reader stopped before its first member";
    // Lets the dialog delete itself before the test, and with it the temporary directory, comes to
    // an end.
    DialogDriver::processEvents();
}

TEST_F(ArcListDlgTest, AHelpRequestShowsThePickersPanelInTheOwnersHelp)
{
    setAutoUnpack(false);
    const fs::path archive = zipOf({"FILES.TXT"});
    IFrameWindow main(150);
    // The help window belongs to the owner frame; the picker has none of its own, and its panel is
    // asked of the owner's help.
    CHelpWindow help(&main, 1);
    auto* dialog = new Picker(archive, ftZip, &result, &main);
    unsigned long panel = 0;
    DialogDriver driver;
    driver.answerDialog([&](IFrameWindow& shown) {
        shown.sendEvent(WM_HELP);
        panel = help.helpWindow()->shownPanel();
        // Hidden again so that no help window is left open after the dialog has ended.
        help.helpWindow()->hide();
        DialogDriver::press(shown, DID_CANCEL);
    });
    EXPECT_EQ(dialog->showModally(), 2u);
    DialogDriver::processEvents();
    EXPECT_EQ(panel, CArcListDlg::helpPanelId);
}

}  // namespace
