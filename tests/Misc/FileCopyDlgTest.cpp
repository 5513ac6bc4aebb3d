/*
 * Tests the file copy dialog by running it modally on files in temporary folders, then checking
 * the value it returns, its message, the bytes it leaves, the progress it reports and the pixels
 * of its bar. Copy runs one dialog and gathers all of that into an Outcome, and ProgressRecorder
 * notes the progress events on the way. FirstReadHold stops the copy at its first read of the
 * source, so that something can be planted at the target name while the copy runs; it needs root.
 * The tests expect 1 from a finished copy and 2 from a failed one.
 */
#include "FileCopyDlg.h"

#include "FileGrowthLimit.h"
#include "ForeignLink.h"
#include "IApplication.h"
#include "IHandler.h"
#include "PlantedPipe.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <poll.h>
#include <sys/fanotify.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Bytes that differ from one position to the next, so that a chunk written
// twice or out of order shows.
std::string Pattern(size_t length)
{
    std::string bytes(length, '\0');
    // The i / 251 term shifts the sequence once every 251 bytes, so it does not repeat every 256:
    // byte 0 is 0, but byte 256 is (1792 + 1) & 0xFF = 1, so a chunk written to the wrong place
    // differs from what belongs there.
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// The entries of the folder, sorted.
std::vector<std::string> Names(const TempDir& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no order, so the names are sorted before they are compared with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

IString Text(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

// What the copy tells of a target it could not make: the target, and why.
IString Refused(const std::string& target, const char* reason)
{
    // The whole message is compared, so its line breaks and wording must match exactly what the
    // dialog builds.
    return IString(target.c_str()) + "\n\nDie Zieldatei kann nicht angelegt werden.\n" + reason;
}

// Every refusal caused by something already standing at the target name expects this reason,
// whatever that something is: a file, a folder, a link, a pipe, a device or the source itself.
constexpr const char* nameTaken = "Eine Datei oder ein Verzeichnis dieses Namens ist bereits vorhanden.";

// Notes the progress the copy reports, and passes it on to the dialog.
class ProgressRecorder : public IHandler {
public:
    std::vector<long> percents;

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        // Only the dialog's progress events are noted; parameter1 carries the percent as a long.
        if (event.eventId() == CFileCopyDlg::progressId)
            percents.push_back(event.parameter1().asLong());
        return false;
    }
};

// What one run of the dialog leaves: the value showModally returned, the dialog's message, each
// reported percent in order, and whether the bar is red just inside its left and right ends.
struct Outcome {
    unsigned long result;
    IString message;
    std::vector<long> percents;
    bool barAtLeftEdge;
    bool barAtRightEdge;
};

Outcome Copy(const std::string& source, const std::string& target)
{
    CFileCopyDlg dialog(source.c_str(), target.c_str(), nullptr);
    // The dialog is still read after showModally returns, so closing it must not destroy it.
    dialog.setDestroyOnClose(false);
    ProgressRecorder recorder;
    // Attached before the modal loop starts, so that no progress event is missed.
    recorder.handleEventsFor(&dialog);
    Outcome outcome;
    outcome.result = dialog.showModally();
    outcome.message = dialog.Message();
    outcome.percents = recorder.percents;
    // Window 390 of the dialog is read as the bar: one point a pixel in from each end, at half its
    // height, is compared with red. For a bar 200 pixels wide the points are x = 1 and x = 198.
    IWindow frame(390, &dialog);
    const IPresSpaceHandle space = frame.presSpace();
    const long middle = frame.size().height() / 2;
    outcome.barAtLeftEdge = space.pixel(IPoint(1, middle)).asRGBLong() == IColor(IColor::red).asRGBLong();
    outcome.barAtRightEdge =
        space.pixel(IPoint(frame.size().width() - 2, middle)).asRGBLong() == IColor(IColor::red).asRGBLong();
    // The recorder goes out of scope before the dialog does, so it is detached first.
    recorder.stopHandlingEventsFor(&dialog);
    return outcome;
}

// Holds the first read of a file, by whatever process, until an action has
// run, as another process could act at that very moment; later reads pass.
// The kernel asks this watch before each read (fanotify), which only root
// may set.
class FirstReadHold {
public:
    // Sets a permission watch on reads of the file and starts the thread that answers it. On any
    // failure it records why, starts no thread and leaves m_watch at -1, which the destructor
    // checks.
    FirstReadHold(const std::filesystem::path& file, std::function<void()> action) : m_action(std::move(action))
    {
        const int watch = fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_CLOEXEC);
        if (watch < 0 || fanotify_mark(watch, FAN_MARK_ADD, FAN_ACCESS_PERM, AT_FDCWD, file.c_str()) != 0
            || pipe2(m_stop, O_CLOEXEC) != 0) {
            m_why = std::string(watch < 0 ? "fanotify_init: " : "fanotify_mark: ") + std::strerror(errno);
            if (watch >= 0)
                close(watch);
            return;
        }
        m_watch = watch;
        m_thread = std::thread([this] { answer(); });
    }
    // Closing the write end of the stop pipe wakes the thread's poll with a hang-up, so join
    // returns. The read end and the watch are closed only after join, because until then the
    // thread still polls and reads them.
    ~FirstReadHold()
    {
        if (m_watch < 0)
            return;
        close(m_stop[1]);
        m_thread.join();
        close(m_stop[0]);
        close(m_watch);
    }
    FirstReadHold(const FirstReadHold&) = delete;
    FirstReadHold& operator=(const FirstReadHold&) = delete;

    // Why the watch could not be set; empty when it is.
    const std::string& why() const { return m_why; }
    bool acted() const { return m_acted; }

private:
    // Waits on both the watch and the stop pipe; a ready or hung-up stop pipe, or a failed poll,
    // ends the loop. Each read takes up to eight events at once.
    void answer()
    {
        pollfd ready[2] = {{m_watch, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
        while (poll(ready, 2, -1) >= 0 && !(ready[1].revents & (POLLIN | POLLHUP))) {
            fanotify_event_metadata events[8];
            ssize_t length = read(m_watch, events, sizeof events);
            for (const fanotify_event_metadata* event = events; length > 0 && FAN_EVENT_OK(event, length);
                 event = FAN_EVENT_NEXT(event, length)) {
                // exchange makes the action run only for the first event, even when several arrive
                // in one read. It runs before that read is allowed, so the reading process waits
                // until the action is done.
                if (!m_acted.exchange(true))
                    m_action();
                // Each event, the first included, is answered with FAN_ALLOW, or the reading
                // process would stay blocked. The event's descriptor is closed afterwards.
                const fanotify_response allow = {event->fd, FAN_ALLOW};
                if (write(m_watch, &allow, sizeof allow) != ssize_t(sizeof allow))
                    ADD_FAILURE() << "the held read could not be let go: " << std::strerror(errno);
                close(event->fd);
            }
        }
    }

    std::function<void()> m_action;
    int m_watch = -1;
    int m_stop[2] = {-1, -1};
    std::string m_why;
    // Atomic because the watch thread writes it while acted() reads it on the test's thread.
    std::atomic<bool> m_acted{false};
    std::thread m_thread;
};

}  // namespace

TEST(FileCopyDlg, ShowsBothNames)
{
    CFileCopyDlg dialog("/from/here", "/to/there", nullptr);
    EXPECT_EQ(IWindow(387, &dialog).text(), "/from/here");
    EXPECT_EQ(IWindow(388, &dialog).text(), "/to/there");
}

TEST(FileCopyDlg, CopiesEveryByteInChunksAndReportsItsProgress)
{
    // Percents are the bytes copied so far over the total, rounded to nearest. For 100000 bytes
    // the chunks end at 32768, 65536, 98304 and 100000, which gives 32.768 → 33, 65.536 → 66,
    // 98.304 → 98 and 100. An empty source reports nothing and leaves the bar unpainted.
    struct Case {
        size_t length;
        std::vector<long> percents;
    } const cases[] = {
        {0, {}},               // nothing to copy, no bar
        {32768, {100}},        // exactly one chunk
        {32769, {100, 100}},   // 32768 of 32769 bytes already round to 100
        {100000, {33, 66, 98, 100}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string bytes = Pattern(c.length);
        dir.write("source", bytes);
        const Outcome outcome = Copy((dir / "source").string(), (dir / "target").string());
        EXPECT_EQ(outcome.result, 1u) << c.length;
        EXPECT_EQ(outcome.message, Text(5091)) << c.length;
        // EXPECT_TRUE rather than EXPECT_EQ, so that a failure does not print up to 100000 binary
        // bytes.
        EXPECT_TRUE(dir.read("target") == bytes) << c.length;
        EXPECT_EQ(outcome.percents, c.percents) << c.length;
        EXPECT_EQ(outcome.barAtLeftEdge, c.length > 0) << c.length;
        EXPECT_EQ(outcome.barAtRightEdge, c.length > 0) << c.length;
        // A copy leaves its source as it was.
        EXPECT_EQ(dir.read("source"), bytes);
    }
}

TEST(FileCopyDlg, WhateverStandsAtTheTargetNameRefusesTheCopyAndStaysAsItWas)
{
    // The dialog that asked for the copy found the name free; by the time the
    // copy starts, anything may stand there.
    struct Case {
        const char* why;
        bool foreign;
        std::function<void(const TempDir&)> plant;
    };
    const Case cases[] = {
        {"a file of the user's", false, [](const TempDir& dir) { dir.write("target", "kept"); }},
        {"a folder", false, [](const TempDir& dir) { std::filesystem::create_directory(dir / "target"); }},
        {"the user's link to a file", false,
         [](const TempDir& dir) { std::filesystem::create_symlink(dir / "victim", dir / "target"); }},
        {"the user's link that leads nowhere yet", false,
         [](const TempDir& dir) { std::filesystem::create_symlink(dir / "nowhere", dir / "target"); }},
        // Last: it needs root, and skips the rest of the test without it.
        {"another account's link to a file of the user's", true,
         [](const TempDir& dir) { EXPECT_TRUE(MakeForeignLink(dir / "victim", dir / "target")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.foreign)
            SKIP_WITHOUT_FOREIGN_LINKS();
        TempDir dir;
        dir.write("source", "copied bytes");
        dir.write("victim", "PRIVATE");
        c.plant(dir);
        // symlink_status does not follow a link, so the type recorded is that of the entry at the
        // name itself. A link's own target is kept for the check below.
        const auto before = std::filesystem::symlink_status(dir / "target");
        const std::string linkTarget = std::filesystem::is_symlink(before)
                                           ? std::filesystem::read_symlink(dir / "target").string()
                                           : std::string();

        const Outcome outcome = Copy((dir / "source").string(), (dir / "target").string());

        EXPECT_EQ(outcome.result, 2u);
        EXPECT_EQ(outcome.message, Refused((dir / "target").string(), nameTaken));
        EXPECT_EQ(dir.read("victim"), "PRIVATE");
        // A link that leads nowhere must not have been followed to create the file it names.
        EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
        EXPECT_EQ(std::filesystem::symlink_status(dir / "target").type(), before.type());
        if (linkTarget.size()) {
            EXPECT_EQ(std::filesystem::read_symlink(dir / "target").string(), linkTarget);
        }
        if (std::filesystem::is_regular_file(before)) {
            EXPECT_EQ(dir.read("target"), "kept");
        }
        // Only the three names set up here remain: the copy leaves no half-written or extra file
        // beside them.
        EXPECT_EQ(Names(dir), (std::vector<std::string>{"source", "target", "victim"})) << "nothing left beside";
    }
}

// Another account may plant something at the target's name at any moment
// after the copy looked at it: the copy's file takes the name only as a new
// one, so the planted entry stays. The name is taken while the copy reads
// its source.
TEST(FileCopyDlg, ANameTakenWhileTheCopyRunsStaysAsItWas)
{
    struct Case {
        const char* why;
        std::function<bool(const TempDir&)> plant;
        std::function<bool(const TempDir&)> stays;
    };
    const Case cases[] = {
        {"a file",
         [](const TempDir& dir) {
             // O_EXCL makes the plant fail instead of overwriting if the copy had already made the
             // target, so a true result means the name was still free when the hold fired.
             const int fd = ::open((dir / "target").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
             const bool written = fd >= 0 && ::write(fd, "kept", 4) == 4;
             // A failed open gives fd -1, whose close fails too, so the result is false.
             return ::close(fd) == 0 && written;
         },
         [](const TempDir& dir) { return !std::filesystem::is_symlink(dir / "target") && dir.read("target") == "kept"; }},
        {"another account's link to a file of the user's",
         [](const TempDir& dir) { return MakeForeignLink(dir / "victim", dir / "target"); },
         [](const TempDir& dir) {
             return std::filesystem::is_symlink(dir / "target")
                    && std::filesystem::read_symlink(dir / "target") == dir / "victim";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempDir dir;
        dir.write("source", "copied bytes");
        dir.write("victim", "PRIVATE");
        bool planted = false;
        Outcome outcome;
        {
            // The action runs on the watch thread while the copy's first read of the source is
            // held, which is after the copy has started and before that read returns.
            FirstReadHold hold(dir / "source", [&] { planted = c.plant(dir); });
            if (!hold.why().empty())
                GTEST_SKIP() << "the source's reads cannot be held here (" << hold.why() << "); this test needs root";
            outcome = Copy((dir / "source").string(), (dir / "target").string());
            // acted shows that the copy's read really went through the held file.
            EXPECT_TRUE(hold.acted());
        }

        // planted is read only after the scope has ended, once the destructor has joined the
        // thread that wrote it.
        ASSERT_TRUE(planted);
        EXPECT_TRUE(c.stays(dir));
        EXPECT_EQ(outcome.result, 2u);
        EXPECT_EQ(outcome.message, Refused((dir / "target").string(), nameTaken));
        EXPECT_EQ(dir.read("victim"), "PRIVATE");
        EXPECT_EQ(Names(dir), (std::vector<std::string>{"source", "target", "victim"})) << "nothing left beside";
    }
}

TEST(FileCopyDlg, APipeAtTheTargetNameIsNeitherWaitedForNorWritten)
{
    TempDir dir;
    dir.write("source", "copied bytes");
    PlantedPipe pipe(dir / "target");
    const Outcome outcome = Copy((dir / "source").string(), (dir / "target").string());
    EXPECT_EQ(outcome.result, 2u);
    EXPECT_EQ(outcome.message, Refused((dir / "target").string(), nameTaken));
    EXPECT_FALSE(pipe.waited());
    // status follows links, and the name must still be a pipe: the copy neither replaced it nor
    // removed it.
    EXPECT_EQ(std::filesystem::status(dir / "target").type(), std::filesystem::file_type::fifo);
}

TEST(FileCopyDlg, FailsWithTheCauseAndLeavesNoPartialTarget)
{
    TempDir dir;
    const std::string bytes = Pattern(70000);
    dir.write("source", bytes);
    dir.write("previous", "kept");
    std::filesystem::create_directory(dir / "folder");
    std::filesystem::create_symlink(dir / "source", dir / "link");
    // A file found locally may be a pipe, or a link to one, that no one
    // writes to: the copy's thread would wait at it for ever.
    PlantedPipe pipe(dir / "pipe");
    std::filesystem::create_symlink(dir / "pipe", dir / "topipe");
    const std::string source = (dir / "source").string();
    // A target inside a folder that does not exist fails with the system error ENOENT from
    // creating it, not with the name-taken reason.
    const std::string noDir = (dir / "no-dir" / "target").string();
    struct Case {
        std::string source;
        std::string target;
        IString message;
        const char* why;
    } const cases[] = {
        {(dir / "missing").string(), (dir / "new").string(), Text(5089), "no source"},
        {source, noDir, Refused(noDir, "Systemfehler 2 (ENOENT)."), "a directory that does not exist"},
        {source, source, Refused(source, nameTaken), "onto itself"},
        {source, dir.dir() + "./source", Refused(dir.dir() + "./source", nameTaken), "onto itself by another name"},
        {source, (dir / "link").string(), Refused((dir / "link").string(), nameTaken), "onto itself through a link"},
        {source, "/dev/full", Refused("/dev/full", nameTaken), "a device"},
        {(dir / "folder").string(), (dir / "previous").string(), Text(5089), "a folder"},
        {"/dev/zero", (dir / "new").string(), Text(5089), "a device"},
        {(dir / "pipe").string(), (dir / "new").string(), Text(5089), "a pipe"},
        {(dir / "topipe").string(), (dir / "new").string(), Text(5089), "a link to a pipe"},
    };
    // Each case must fail with 2. A source that cannot be copied gives the message 5089, and a
    // target that cannot be made gives the refusal that names it.
    for (const Case& c : cases) {
        const Outcome outcome = Copy(c.source, c.target);
        EXPECT_EQ(outcome.result, 2u) << c.why;
        EXPECT_EQ(outcome.message, c.message) << c.why;
    }
    EXPECT_FALSE(pipe.waited()) << "the copy waited at the pipe";
    EXPECT_TRUE(dir.read("source") == bytes) << "the source must stay untouched";
    EXPECT_EQ(dir.read("previous"), "kept") << "a failed copy keeps the previous target";
    // Only the names set up here remain: no "new" from the source cases, and no partial file from
    // any case.
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"folder", "link", "pipe", "previous", "source", "topipe"}));
}

TEST(FileCopyDlg, AFullDiskFailsTheCopyAndLeavesNoPartialTarget)
{
    TempDir dir;
    dir.write("source", Pattern(70000));
    Outcome outcome;
    {
        // The limit of 40000 bytes is below the 70000-byte source, so the copy fails part way. The
        // limit ends with its scope, before the folder is listed.
        FileGrowthLimit full(40000);
        outcome = Copy((dir / "source").string(), (dir / "target").string());
    }
    EXPECT_EQ(outcome.result, 2u);
    EXPECT_EQ(outcome.message, Text(5086));
    // The partly written target must be gone, which leaves only the source.
    EXPECT_EQ(Names(dir), std::vector<std::string>{"source"});
}
