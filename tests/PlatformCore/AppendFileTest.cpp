#include "AppendFile.h"
#include "FileGrowthLimit.h"
#include "ForeignLink.h"
#include "ForkedChild.h"
#include "PageBoundary.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

IString In(const TempDir& dir, const char* name)
{
    return IString(dir.dir().c_str()) + name;
}

TEST(AppendFile, LinesGoIntoTheFileThePathNamesOnceLocked)
{
    // Between our open and our lock a mailer reads the request file and
    // deletes it, or puts a new one in its place: lines written into the
    // file we opened would reach no one.
    struct Case {
        const char* why;
        void (*meanwhile)(const TempDir&);
        const char* expected;
    };
    const Case cases[] = {
        {"left alone", [](const TempDir&) {}, "OLD\r\nNEW\r\n"},
        {"deleted", [](const TempDir& dir) { fs::remove(dir / "0001.req"); }, "NEW\r\n"},
        {"replaced", [](const TempDir& dir) {
             dir.write("other", "OTHER\r\n");
             fs::rename(dir / "other", dir / "0001.req");
         }, "OTHER\r\nNEW\r\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("0001.req", "OLD\r\n");
        AppendFile file;
        ASSERT_TRUE(file.open(In(dir, "0001.req"))) << c.why;
        c.meanwhile(dir);
        ASSERT_TRUE(file.lock()) << c.why;
        EXPECT_TRUE(file.append("NEW\r\n")) << c.why;
        EXPECT_EQ(dir.read("0001.req"), c.expected) << c.why;
    }
}

TEST(AppendFile, OnlyARegularFileAtTheNameIsOpened)
{
    // Whoever may write into the outbound can plant anything at a request
    // file's name: lines with passwords must not reach a file of the user's
    // that another account's link leads to, nor a pipe that another program
    // reads. Nor does a link the user made himself there: any of them may
    // have moved it to that name.
    SKIP_WITHOUT_FOREIGN_LINKS();
    struct Case {
        const char* why;
        bool (*plant)(const TempDir&);
        bool opened;
        const char* victim;  // what the file a link leads to holds afterwards
    };
    const Case cases[] = {
        {"a regular file", [](const TempDir& dir) { return dir.write("0001.req", "OLD\r\n"), true; }, true,
         "PRIVATE\r\n"},
        {"another account's link to a file",
         [](const TempDir& dir) { return MakeForeignLink(dir / "victim", dir / "0001.req"); }, false, "PRIVATE\r\n"},
        {"another account's link to nowhere",
         [](const TempDir& dir) { return MakeForeignLink(dir / "missing", dir / "0001.req"); }, false,
         "PRIVATE\r\n"},
        {"the user's link to a file",
         [](const TempDir& dir) { return fs::create_symlink(dir / "victim", dir / "0001.req"), true; }, false,
         "PRIVATE\r\n"},
        {"a pipe", [](const TempDir& dir) { return mkfifo((dir / "0001.req").c_str(), 0600) == 0; }, false,
         "PRIVATE\r\n"},
        {"a directory", [](const TempDir& dir) { return fs::create_directory(dir / "0001.req"); }, false,
         "PRIVATE\r\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("victim", "PRIVATE\r\n");
        ASSERT_TRUE(ShareWithForeignGroup(dir.path()));
        ASSERT_TRUE(c.plant(dir)) << c.why;
        AppendFile file;
        EXPECT_EQ(file.open(In(dir, "0001.req"), IFilePermissions::noOthers), c.opened) << c.why;
        EXPECT_EQ(file.isOpen(), c.opened) << c.why;
        EXPECT_EQ(file.append("NEW\r\n"), c.opened) << c.why;
        EXPECT_EQ(dir.read("victim"), c.victim) << c.why;
        EXPECT_FALSE(fs::exists(dir / "missing")) << c.why;
    }
}

TEST(AppendFile, AFileForNoOthersThatWeOwnLosesWhatItGaveOthers)
{
    // A request file that an older version or another program left readable
    // to everyone would show the passwords appended to it.
    struct Case {
        const char* why;
        uid_t owner;
        IFilePermissions permissions;
        mode_t expected;
        bool othersMayRead;
    };
    const Case cases[] = {
        {"ours, for no others", geteuid(), IFilePermissions::noOthers, 0660, false},
        {"ours, standard", geteuid(), IFilePermissions::standard, 0666, true},
        {"another's keeps its mode", 65534, IFilePermissions::noOthers, 0666, true},
    };
    for (const Case& c : cases) {
        if (c.owner != geteuid() && geteuid() != 0)
            continue;  // only the superuser can give a file away
        TempDir dir;
        dir.write("0001.req", "OLD\r\n");
        chmod((dir / "0001.req").c_str(), 0666);
        ASSERT_EQ(chown((dir / "0001.req").c_str(), c.owner, static_cast<gid_t>(-1)), 0) << c.why;
        AppendFile file;
        ASSERT_TRUE(file.open(In(dir, "0001.req"), c.permissions)) << c.why;
        struct stat info {};
        ASSERT_EQ(stat((dir / "0001.req").c_str(), &info), 0) << c.why;
        EXPECT_EQ(info.st_mode & 07777, c.expected) << c.why;
        EXPECT_EQ(file.othersMayRead(), c.othersMayRead) << c.why;
    }
    if (geteuid() != 0)
        GTEST_SKIP() << "another account's request file was not tested: only root can give a file away";
}

TEST(AppendFile, WhatDoesNotFitIsCutOffAgain)
{
    TempDir dir;
    dir.write("FILES.BBS", "OLD.ZIP old\r\n");
    AppendFile file;
    ASSERT_TRUE(file.open(In(dir, "FILES.BBS")));
    ASSERT_TRUE(file.lock());
    {
        FileGrowthLimit limit(20);
        EXPECT_FALSE(file.append("NEW.ZIP a description longer than the limit\r\n"));
    }
    EXPECT_EQ(dir.read("FILES.BBS"), "OLD.ZIP old\r\n") << "no cut entry";
    EXPECT_TRUE(file.append("A.ZIP a\r\n"));
    EXPECT_EQ(dir.read("FILES.BBS"), "OLD.ZIP old\r\nA.ZIP a\r\n");
}

TEST(AppendFile, LinesCompleteTheirOwnBeginningLeftByAKill)
{
    // A kill stops one write at a page boundary of the file, in the middle of
    // a line; the same lines sent again must not leave that cut line beside
    // the whole one. A line without a line end that ends anywhere else is
    // another program's: it stays a line of its own, and ours go after it.
    struct Case {
        const char* why;
        bool atPageBoundary;  // the present content ends at one
        const char* present;
        const char* expected;
    };
    const std::string lines = "R4_30.ZIP Requested file\r\nR4_31.ZIP Another\r\n";
    const Case cases[] = {
        {"cut inside a line", true, "OLD\r\nR4_30.ZIP Reques", "OLD\r\nR4_30.ZIP Requested file\r\nR4_31.ZIP Another\r\n"},
        {"the same line ending elsewhere", false, "OLD\r\nR4_30.ZIP Reques",
         "OLD\r\nR4_30.ZIP Reques\r\nR4_30.ZIP Requested file\r\nR4_31.ZIP Another\r\n"},
        {"another program's request for a file whose name begins ours", false, "OTHER.ZIP\r\nR4_3",
         "OTHER.ZIP\r\nR4_3\r\nR4_30.ZIP Requested file\r\nR4_31.ZIP Another\r\n"},
        {"cut between CR and LF", true, "OLD\r\nR4_30.ZIP Requested file\r",
         "OLD\r\nR4_30.ZIP Requested file\r\nR4_31.ZIP Another\r\n"},
        {"nothing but the cut line", true, "R4_3", "R4_30.ZIP Requested file\r\nR4_31.ZIP Another\r\n"},
        {"another line without a line end", true, "OLD\r\nFOREIGN",
         "OLD\r\nFOREIGN\r\nR4_30.ZIP Requested file\r\nR4_31.ZIP Another\r\n"},
        {"another line without its LF", false, "FOREIGN\r", "FOREIGN\r\nR4_30.ZIP Requested file\r\nR4_31.ZIP Another\r\n"},
        {"a line without a line end longer than the lines", true,
         "R4_30.ZIP Requested file and more, and more, and more, and more",
         "R4_30.ZIP Requested file and more, and more, and more, and more\r\nR4_30.ZIP Requested file\r\nR4_31.ZIP Another\r\n"},
        {"whole lines", false, "OLD\n", "OLD\nR4_30.ZIP Requested file\r\nR4_31.ZIP Another\r\n"},
        {"empty", false, "", "R4_30.ZIP Requested file\r\nR4_31.ZIP Another\r\n"},
    };
    for (const Case& c : cases) {
        const std::string before = c.atPageBoundary ? EndingAtAPageBoundary(c.present) : c.present;
        const std::string filler = before.substr(0, before.size() - std::string(c.present).size());
        TempDir dir;
        dir.write("FILES.BBS", before);
        AppendFile file;
        ASSERT_TRUE(file.open(In(dir, "FILES.BBS"))) << c.why;
        ASSERT_TRUE(file.lock()) << c.why;
        EXPECT_TRUE(file.appendLines(IString(lines.c_str()))) << c.why;
        EXPECT_EQ(dir.read("FILES.BBS"), filler + c.expected) << c.why;
    }
}

TEST(AppendFile, WhatWouldPassTheSizeLimitIsNeverWritten)
{
    // Cut short at the limit, anywhere in a line, and killed before the cut
    // back, a write would leave a line that no later writer can tell from
    // another program's: the file sees no change at all.
    TempDir dir;
    dir.write("FILES.BBS", "OLD.ZIP old\r\n");
    AppendFile file;
    ASSERT_TRUE(file.open(In(dir, "FILES.BBS")));
    ASSERT_TRUE(file.lock());
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, (dir / "FILES.BBS").c_str(), IN_MODIFY), 0);
    {
        FileGrowthLimit limit(20);
        EXPECT_FALSE(file.append("NEW.ZIP a description longer than the limit\r\n"));
        EXPECT_EQ(errno, EFBIG);
    }
    char events[4096];
    EXPECT_EQ(read(watch, events, sizeof events), -1) << "the file was changed";
    close(watch);
    EXPECT_EQ(dir.read("FILES.BBS"), "OLD.ZIP old\r\n");
}

TEST(AppendFile, TakingBackRestoresWhatWasThereWhenLocked)
{
    TempDir dir;
    dir.write("present.req", "OLD\r\n");
    for (const char* name : {"present.req", "new.req"}) {
        AppendFile file;
        ASSERT_TRUE(file.open(In(dir, name)));
        EXPECT_EQ(file.created(), std::string(name) == "new.req") << name;
        ASSERT_TRUE(file.lock());
        ASSERT_TRUE(file.append("A\r\nB\r\n"));
        EXPECT_TRUE(file.takeBack()) << name;
    }
    EXPECT_EQ(dir.read("present.req"), "OLD\r\n");
    EXPECT_FALSE(fs::exists(dir / "new.req")) << "the file it made is gone";
}

TEST(AppendFile, ALockHeldByAnotherProcessIsWaitedFor)
{
    TempDir dir;
    dir.write("VESK2.LOG", "");
    ForkedChild holder([&dir](ForkedChild::Line& line) {
        AppendFile file;
        if (!file.open(In(dir, "VESK2.LOG")) || !file.lock())
            return 1;
        line.report();
        line.awaitWord();
        return file.append("first\r\n") ? 0 : 1;
    });
    ASSERT_TRUE(holder.awaitReport());
    AppendFile file;
    ASSERT_TRUE(file.open(In(dir, "VESK2.LOG")));
    holder.tell();
    ASSERT_TRUE(file.lock());
    EXPECT_TRUE(file.append("second\r\n"));
    EXPECT_EQ(holder.exitCode(), 0);
    EXPECT_EQ(dir.read("VESK2.LOG"), "first\r\nsecond\r\n");
}

}  // namespace
