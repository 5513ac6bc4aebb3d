#include "FileCopyDlg.h"

#include "FileGrowthLimit.h"
#include "ForeignLink.h"
#include "IApplication.h"
#include "IHandler.h"
#include "PlantedPipe.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

// Bytes that differ from one position to the next, so that a chunk written
// twice or out of order shows.
std::string Pattern(size_t length)
{
    std::string bytes(length, '\0');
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
    return IString(target.c_str()) + "\n\nDie Zieldatei kann nicht angelegt werden.\n" + reason;
}

constexpr const char* nameTaken = "Eine Datei oder ein Verzeichnis dieses Namens ist bereits vorhanden.";

// Notes the progress the copy reports, and passes it on to the dialog.
class ProgressRecorder : public IHandler {
public:
    std::vector<long> percents;

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        if (event.eventId() == CFileCopyDlg::progressId)
            percents.push_back(event.parameter1().asLong());
        return false;
    }
};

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
    dialog.setDestroyOnClose(false);
    ProgressRecorder recorder;
    recorder.handleEventsFor(&dialog);
    Outcome outcome;
    outcome.result = dialog.showModally();
    outcome.message = dialog.Message();
    outcome.percents = recorder.percents;
    IWindow frame(390, &dialog);
    const IPresSpaceHandle space = frame.presSpace();
    const long middle = frame.size().height() / 2;
    outcome.barAtLeftEdge = space.pixel(IPoint(1, middle)).asRGBLong() == IColor(IColor::red).asRGBLong();
    outcome.barAtRightEdge =
        space.pixel(IPoint(frame.size().width() - 2, middle)).asRGBLong() == IColor(IColor::red).asRGBLong();
    recorder.stopHandlingEventsFor(&dialog);
    return outcome;
}

}  // namespace

TEST(FileCopyDlg, ShowsBothNames)
{
    CFileCopyDlg dialog("/from/here", "/to/there", nullptr);
    EXPECT_EQ(IWindow(387, &dialog).text(), "/from/here");
    EXPECT_EQ(IWindow(388, &dialog).text(), "/to/there");
}

TEST(FileCopyDlg, CopiesEveryByteInChunksAndReportsItsProgress)
{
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
        EXPECT_TRUE(dir.read("target") == bytes) << c.length;
        EXPECT_EQ(outcome.percents, c.percents) << c.length;
        EXPECT_EQ(outcome.barAtLeftEdge, c.length > 0) << c.length;
        EXPECT_EQ(outcome.barAtRightEdge, c.length > 0) << c.length;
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
        const auto before = std::filesystem::symlink_status(dir / "target");
        const std::string linkTarget = std::filesystem::is_symlink(before)
                                           ? std::filesystem::read_symlink(dir / "target").string()
                                           : std::string();

        const Outcome outcome = Copy((dir / "source").string(), (dir / "target").string());

        EXPECT_EQ(outcome.result, 2u);
        EXPECT_EQ(outcome.message, Refused((dir / "target").string(), nameTaken));
        EXPECT_EQ(dir.read("victim"), "PRIVATE");
        EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
        EXPECT_EQ(std::filesystem::symlink_status(dir / "target").type(), before.type());
        if (linkTarget.size()) {
            EXPECT_EQ(std::filesystem::read_symlink(dir / "target").string(), linkTarget);
        }
        if (std::filesystem::is_regular_file(before)) {
            EXPECT_EQ(dir.read("target"), "kept");
        }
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
    for (const Case& c : cases) {
        const Outcome outcome = Copy(c.source, c.target);
        EXPECT_EQ(outcome.result, 2u) << c.why;
        EXPECT_EQ(outcome.message, c.message) << c.why;
    }
    EXPECT_FALSE(pipe.waited()) << "the copy waited at the pipe";
    EXPECT_TRUE(dir.read("source") == bytes) << "the source must stay untouched";
    EXPECT_EQ(dir.read("previous"), "kept") << "a failed copy keeps the previous target";
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"folder", "link", "pipe", "previous", "source", "topipe"}));
}

TEST(FileCopyDlg, AFullDiskFailsTheCopyAndLeavesNoPartialTarget)
{
    TempDir dir;
    dir.write("source", Pattern(70000));
    Outcome outcome;
    {
        FileGrowthLimit full(40000);
        outcome = Copy((dir / "source").string(), (dir / "target").string());
    }
    EXPECT_EQ(outcome.result, 2u);
    EXPECT_EQ(outcome.message, Text(5086));
    EXPECT_EQ(Names(dir), std::vector<std::string>{"source"});
}
