#include "AppendFile.h"
#include "FileGrowthLimit.h"
#include "ForkedChild.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/file.h>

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
