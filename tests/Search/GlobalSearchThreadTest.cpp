// The global search worker against real lists and real archives made with
// the archivers in a temporary directory, unpacked through the configured
// unpacker templates.

#include "GlobalSearchThread.h"

#include "ArchiveFixtures.h"
#include "HangingProgram.h"
#include "LinkSwappingUnpacker.h"
#include "PlantedPipe.h"
#include "TempDir.h"

#include "Config.h"
#include "SearchHit.h"

#include "IFrameWindow.h"
#include "IHandler.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Hit {
    std::string system;
    std::string fileName;
    long line;
    std::string text;
    int isFileEntry;
    bool operator==(const Hit&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Hit& hit)
{
    return out << hit.system << ":" << hit.fileName << ":" << hit.line << ":" << hit.text << ":" << hit.isFileEntry;
}

// Collects what the worker posts to a window.
class Collector : public IHandler {
public:
    std::vector<Hit> hits;
    // The member of each hit as its archive stores it.
    std::vector<std::string> members;
    std::vector<std::string> aliases;
    int done = 0;

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        if (event.eventId() == CGlobalSearchDlg::searchDoneId) {
            ++done;
            return true;
        }
        if (event.eventId() != CGlobalSearchDlg::notifyId)
            return false;
        switch (event.parameter1().asUnsignedLong()) {
        case CGlobalSearchDlg::ntfHit:
            if (auto hit = event.takePayload<CSearchHit>()) {
                hits.push_back({std::string(hit->Alias->System()), std::string(hit->FileName), hit->Line,
                                std::string(hit->Text), hit->IsFileEntry});
                members.emplace_back(hit->Member);
            }
            break;
        case CGlobalSearchDlg::ntfAlias:
            if (auto name = event.takePayload<IString>())
                aliases.emplace_back(*name);
            break;
        default:
            break;
        }
        return true;
    }
};

class GlobalSearchThreadTest : public ::testing::Test {
protected:
    GlobalSearchThreadTest() : m_saved(config), m_window(IResourceId(48), IWindow::desktopWindow(), nullptr,
                                                         IFrameWindow::dialogResource)
    {
        config.SetBBSListPath((dir.dir() + "lists/").c_str());
        config.SetTempListPath((dir.dir() + "temp/").c_str());
        config.SetUnZIP("unzip -o %A %F -d %T");
        config.SetUnARJ("arj e -y %A %T/ %F");
        config.SetUnLHA("7z x -tlzh -y -aoa -bd -o%T -- %A %F");
        config.SetUnLZH("7z x -tlzh -y -aoa -bd -o%T -- %A %F");
        fs::create_directory(dir / "lists");
        fs::create_directory(dir / "source");
        fs::create_directory(dir / "temp");
        m_collector.handleEventsFor(&m_window);
    }
    ~GlobalSearchThreadTest() override
    {
        m_collector.stopHandlingEventsFor(&m_window);
        config = m_saved;
    }

    void AddAlias(const char* system, const std::string& listName)
    {
        aliases.add(CAlias().SetSystem(system).SetListName(listName.c_str()));
    }

    // Packs the files of source into lists/name with the program's arguments.
    void Pack(const std::vector<std::string>& argv)
    {
        const ProgramResult result = RunProgram(dir / "source", argv);
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }

    // One run to its end: searchDoneId received. The worker is asked to stop
    // once stopWhen says so.
    const Collector& Search(const char* term, int flags = CSearchInfo::ignoreCase,
                            const std::function<bool(const Collector&)>& stopWhen = {})
    {
        CSearchInfo info;
        info.SetTerm(0, term).SetFlags(flags);
        CGlobalSearchThread worker(m_window.handle(), info, aliases);
        m_collector.hits.clear();
        m_collector.members.clear();
        m_collector.aliases.clear();
        const int doneBefore = m_collector.done;
        EXPECT_TRUE(worker.Start());
        QElapsedTimer timer;
        timer.start();
        while (m_collector.done == doneBefore && timer.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (stopWhen && stopWhen(m_collector))
                worker.Stop(0);
        }
        EXPECT_EQ(m_collector.done, doneBefore + 1);
        return m_collector;
    }

    bool TemporaryDirectoryGone() const { return !fs::exists(dir / "temp" / "G$"); }

    TempDir dir;
    CGlobalSearchThread::AliasMap aliases;

private:
    CConfig m_saved;
    IFrameWindow m_window;
    Collector m_collector;
};

const char* const plainList =
    "Modem utilities\r\n"
    "MODEM.ZIP     12345  01.02.98  Modem setup\r\n"
    "OTHER.ZIP       100  01.02.98  nothing here\r\n"
    "     continued: modem strings\r\n";

TEST_F(GlobalSearchThreadTest, FindsHitsInPlainAndArchivedListsAndSkipsUnreadableOnes)
{
    dir.write("lists/PLAIN.LST", plainList);
    dir.write("source/FILES.BBS", "ALPHA.ZIP  10  no\r\nMODEM2.ZIP  20  a modem\r\n");
    fs::create_directory(dir / "source" / "DIR");
    dir.write("source/DIR/NOTES.TXT", "nothing\nmodem notes\n");
    Pack({"zip", "-q", dir.dir() + "lists/ARCHIVE.ZIP", "FILES.BBS", "DIR/NOTES.TXT"});
    dir.write("lists/BINARY.LST", std::string("\x01\x02\x03modem", 8));
    AddAlias("Alpha", "PLAIN.LST");
    AddAlias("Bravo", dir.dir() + "lists/ARCHIVE.ZIP");
    AddAlias("Charlie", "MISSING.LST");
    AddAlias("Delta", "BINARY.LST");

    const Collector& result = Search("modem");
    const std::vector<Hit> expected = {
        {"Alpha", "PLAIN.LST", 0, "Modem utilities", 1},
        {"Alpha", "PLAIN.LST", 1, "MODEM.ZIP     12345  01.02.98  Modem setup", 1},
        {"Alpha", "PLAIN.LST", 3, "     continued: modem strings", 1},
        {"Bravo", "FILES.BBS", 1, "MODEM2.ZIP  20  a modem", 1},
        {"Bravo", "NOTES.TXT", 1, "modem notes", 1},
    };
    EXPECT_EQ(result.hits, expected);
    EXPECT_EQ(result.members, (std::vector<std::string>{"", "", "", "FILES.BBS", "DIR/NOTES.TXT"}));
    EXPECT_EQ(result.aliases, (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Delta"}));
    EXPECT_TRUE(TemporaryDirectoryGone());
}

// Another account of the mailer's group can put a pipe, or a link to one, at
// a list name in the folder where the mailer drops received lists. The search
// skips them: waiting at the pipe, it could not even be stopped. A link to a
// list is searched as every program reads it.
TEST_F(GlobalSearchThreadTest, APipeAtAListNameIsSkippedALinkToAListSearched)
{
    dir.write("lists/PLAIN.LST", plainList);
    dir.write("source/PRIVATE.LST", "modem: a file of the user's\r\n");
    PlantedPipe pipe(dir / "lists" / "PIPE.LST");
    fs::create_symlink(dir / "lists" / "PIPE.LST", dir / "lists" / "TOPIPE.LST");
    fs::create_symlink(dir / "source" / "PRIVATE.LST", dir / "lists" / "LINK.LST");
    AddAlias("Alpha", "PIPE.LST");
    AddAlias("Bravo", "TOPIPE.LST");
    AddAlias("Charlie", "LINK.LST");
    AddAlias("Delta", "PLAIN.LST");

    const Collector& result = Search("modem");

    EXPECT_FALSE(pipe.waited()) << "the search waited at the pipe";
    EXPECT_EQ(result.aliases, (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Delta"}));
    const std::vector<Hit> expected = {
        {"Charlie", "LINK.LST", 0, "modem: a file of the user's", 1},
        {"Delta", "PLAIN.LST", 0, "Modem utilities", 1},
        {"Delta", "PLAIN.LST", 1, "MODEM.ZIP     12345  01.02.98  Modem setup", 1},
        {"Delta", "PLAIN.LST", 3, "     continued: modem strings", 1},
    };
    EXPECT_EQ(result.hits, expected);
}

// Unpackers put a member stored in a folder of the archive under that folder
// or, told so, without it; it is found either way.
TEST_F(GlobalSearchThreadTest, AMemberInAFolderIsFoundWhereTheUnpackerPutIt)
{
    fs::create_directories(dir / "source" / "sub");
    dir.write("source/TEIL1.LST", "modem one\n");
    dir.write("source/sub/TEIL2.LST", "nothing\nmodem two\n");
    Pack({"zip", "-q", dir.dir() + "lists/PARTS.ZIP", "TEIL1.LST", "sub/TEIL2.LST"});
    AddAlias("Alpha", "PARTS.ZIP");
    const struct {
        const char* unpacker;
        const char* why;
    } cases[] = {
        {"unzip -o %A %F -d %T", "under its folder"},
        {"unar -f -D -o %T %A %F", "under its folder, by another unpacker"},
        {"unzip -o -j %A %F -d %T", "without its folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        config.SetUnZIP(c.unpacker);
        const Collector& result = Search("modem");
        EXPECT_EQ(result.hits, (std::vector<Hit>{{"Alpha", "TEIL1.LST", 0, "modem one", 1},
                                                 {"Alpha", "TEIL2.LST", 1, "modem two", 1}}));
        EXPECT_EQ(result.members, (std::vector<std::string>{"TEIL1.LST", "sub/TEIL2.LST"}));
        EXPECT_TRUE(TemporaryDirectoryGone());
    }
}

// Whoever may write into the temporary-list directory can swap G$ for a
// symbolic link while an unpacker runs. Here the unpacker is unzip behind a
// script that moves G$ away and puts a link to another folder in its place,
// before unzip writes the member or after: unzip works inside G$ through the
// directory it was started in, and nothing is unpacked, looked for or
// deleted behind the link; the member is still searched where unzip wrote it.
TEST_F(GlobalSearchThreadTest, ALinkSwappedInForTheTemporaryDirectoryLeadsNothingElsewhere)
{
    dir.write("source/AB.LST", "modem packed\n");
    Pack({"zip", "-q", dir.dir() + "lists/PACKED.ZIP", "AB.LST"});
    AddAlias("Alpha", "PACKED.ZIP");
    for (const auto when : {LinkSwappingUnpacker::afterUnpacking, LinkSwappingUnpacker::beforeUnpacking}) {
        SCOPED_TRACE(when == LinkSwappingUnpacker::afterUnpacking ? "after unpacking" : "before unpacking");
        const LinkSwappingUnpacker unpacker(dir, when);
        config.SetUnZIP(unpacker.command().c_str());
        EXPECT_EQ(Search("modem").hits, (std::vector<Hit>{{"Alpha", "AB.LST", 0, "modem packed", 1}}));
        EXPECT_TRUE(unpacker.victimUntouched());
        EXPECT_TRUE(fs::is_symlink(dir / "temp" / "G$")) << "only the directory made for the run is removed";
        EXPECT_TRUE(fs::is_empty(dir / "temp" / "G$.moved"));
        fs::remove(dir / "temp" / "G$");
        fs::remove(dir / "temp" / "G$.moved");
    }
}

// arj reads a member argument that starts with "!" as a list file of
// members: handed "!/dev/zero" it would read for ever. Such a member is never
// handed over, and the search goes on with the next one.
TEST_F(GlobalSearchThreadTest, AnArjMemberNamedAsAListFileIsNotUnpackedAndTheSearchEnds)
{
    dir.write("source/ABCDEFGHIJ", "modem zero\n");
    dir.write("source/ONE.LST", "modem one\n");
    Pack({"arj", "a", "-y", dir.dir() + "lists/ZERO.ARJ", "ABCDEFGHIJ", "ONE.LST"});
    RenameArjMember(dir / "lists" / "ZERO.ARJ", "ABCDEFGHIJ", "!/dev/zero");
    AddAlias("Alpha", "ZERO.ARJ");
    EXPECT_EQ(Search("modem").hits, (std::vector<Hit>{{"Alpha", "ONE.LST", 0, "modem one", 1}}));
    EXPECT_TRUE(TemporaryDirectoryGone());
}

// An unpacker that never ends is ended by a stop, with what it started; the
// run ends with the hits found before it, and later aliases are not searched.
TEST_F(GlobalSearchThreadTest, AStopEndsAnUnpackerThatNeverEnds)
{
    const HangingProgram unpacker(dir);
    config.SetUnZIP((unpacker.command() + " %A %F %T").c_str());
    dir.write("lists/FIRST.LST", "modem first\n");
    dir.write("source/AB.LST", "modem packed\n");
    Pack({"zip", "-q", dir.dir() + "lists/PACKED.ZIP", "AB.LST"});
    dir.write("lists/LAST.LST", "modem last\n");
    AddAlias("Alpha", "FIRST.LST");
    AddAlias("Bravo", "PACKED.ZIP");
    AddAlias("Charlie", "LAST.LST");

    const Collector& result = Search("modem", CSearchInfo::ignoreCase, [&](const Collector&) {
        return unpacker.waitUntilRunning(std::chrono::milliseconds(0));
    });
    EXPECT_EQ(result.hits, (std::vector<Hit>{{"Alpha", "FIRST.LST", 0, "modem first", 1}}));
    EXPECT_TRUE(unpacker.goneWithin(std::chrono::seconds(1)));
    EXPECT_TRUE(TemporaryDirectoryGone());
}

TEST_F(GlobalSearchThreadTest, FileNamesOnlyMatchTheFirstWordOfALine)
{
    dir.write("lists/PLAIN.LST", plainList);
    AddAlias("Alpha", "PLAIN.LST");
    const Collector& result = Search("modem", CSearchInfo::ignoreCase | CSearchInfo::fileNames);
    EXPECT_EQ(result.hits, (std::vector<Hit>{{"Alpha", "PLAIN.LST", 0, "Modem", 1},
                                             {"Alpha", "PLAIN.LST", 1, "MODEM.ZIP", 1}}));
}

// With file names only, the text searched is the first word alone, or
// nothing when it starts too far right; the hit shows the line up to the cut,
// and the file-entry flag comes from the whole line.
TEST_F(GlobalSearchThreadTest, FileNamesOnlySearchTheFirstWordAndJudgeTheWholeLine)
{
    dir.write("lists/PLAIN.LST",
              "MODEM.ZIP  12  first name\r\n"
              "  FAX.ZIP  10  indented name\r\n"
              "      LATE.ZIP  10  a name too far right to be searched\r\n"
              "\r\n"
              "            far right, no file entry\r\n");
    AddAlias("Alpha", "PLAIN.LST");
    const int flags = CSearchInfo::useRegExpr | CSearchInfo::fileNames;
    EXPECT_EQ(Search("^FAX", flags).hits, (std::vector<Hit>{{"Alpha", "PLAIN.LST", 1, "  FAX.ZIP", 1}}))
        << "the word is searched without the blanks before it";
    EXPECT_EQ(Search("^$", flags).hits, (std::vector<Hit>{{"Alpha", "PLAIN.LST", 2, "      ", 1},
                                                          {"Alpha", "PLAIN.LST", 3, "", 0},
                                                          {"Alpha", "PLAIN.LST", 4, std::string(12, ' '), 0}}))
        << "a word from column 5 on is searched as nothing";
}

TEST_F(GlobalSearchThreadTest, ArjMembersAreSearchedOneAtATimeAndARestartFindsTheSame)
{
    dir.write("source/ONE.LST", "modem one\n");
    dir.write("source/TWO.LST", "two\nmodem two\n");
    dir.write("source/THREE.LST", "three\n");
    Pack({"arj", "a", "-y", dir.dir() + "lists/LISTS.ARJ", "ONE.LST", "TWO.LST", "THREE.LST"});
    AddAlias("Alpha", "LISTS.ARJ");
    const std::vector<Hit> expected = {{"Alpha", "ONE.LST", 0, "modem one", 1},
                                       {"Alpha", "TWO.LST", 1, "modem two", 1}};
    EXPECT_EQ(Search("modem").hits, expected);
    EXPECT_TRUE(TemporaryDirectoryGone());
    EXPECT_EQ(Search("modem").hits, expected);
    EXPECT_TRUE(TemporaryDirectoryGone());
}

TEST_F(GlobalSearchThreadTest, AMemberNamedWithAWildcardIsNeverUnpacked)
{
    dir.write("source/A*.LST", "modem wild\n");
    dir.write("source/AB.LST", "modem plain\n");
    Pack({"zip", "-q", dir.dir() + "lists/WILD.ZIP", "A*.LST", "AB.LST"});
    dir.write("temp/KEEP.TMP", "modem kept");
    AddAlias("Alpha", "WILD.ZIP");
    EXPECT_EQ(Search("modem").hits, (std::vector<Hit>{{"Alpha", "AB.LST", 0, "modem plain", 1}}));
    EXPECT_EQ(dir.read("temp/KEEP.TMP"), "modem kept");
    EXPECT_TRUE(TemporaryDirectoryGone());
}

// A ZIP archive of stored members under the names given, as a hostile
// archive may name them; zip itself would refuse such names.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& members)
{
    auto crc32 = [](const std::string& data) {
        uint32_t crc = 0xFFFFFFFF;
        for (unsigned char byte : data) {
            crc ^= byte;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
        return ~crc;
    };
    std::string local;
    std::string central;
    for (const auto& [name, data] : members) {
        const uint32_t offset = static_cast<uint32_t>(local.size());
        std::string common;
        PutLe16(common, 20);   // version needed
        PutLe16(common, 0);    // flags
        PutLe16(common, 0);    // stored
        PutLe16(common, PackDosTime(12, 0, 0));
        PutLe16(common, PackDosDate(1998, 3, 5));
        PutLe32(common, crc32(data));
        PutLe32(common, static_cast<uint32_t>(data.size()));
        PutLe32(common, static_cast<uint32_t>(data.size()));
        PutLe16(common, static_cast<uint16_t>(name.size()));
        PutLe16(common, 0);    // extra field
        PutLe32(local, 0x04034b50);
        local += common + name + data;
        PutLe32(central, 0x02014b50);
        PutLe16(central, 20);  // version made by
        central += common;
        PutLe16(central, 0);   // comment
        PutLe16(central, 0);   // disk
        PutLe16(central, 0);   // internal attributes
        PutLe32(central, 0);   // external attributes
        PutLe32(central, offset);
        central += name;
    }
    std::string end;
    PutLe32(end, 0x06054b50);
    PutLe16(end, 0);
    PutLe16(end, 0);
    PutLe16(end, static_cast<uint16_t>(members.size()));
    PutLe16(end, static_cast<uint16_t>(members.size()));
    PutLe32(end, static_cast<uint32_t>(central.size()));
    PutLe32(end, static_cast<uint32_t>(local.size()));
    PutLe16(end, 0);
    return local + central + end;
}

TEST_F(GlobalSearchThreadTest, MembersNamedOutsideTheTemporaryDirectoryWriteNothingThere)
{
    const std::string absolute = dir.dir() + "ABS.TXT";
    dir.write("lists/HOSTILE.ZIP", StoredZip({{"../EVIL.TXT", "modem evil\n"},
                                             {absolute, "modem absolute\n"},
                                             {"..", "modem dots\n"},
                                             {"SAFE.TXT", "modem safe\n"}}));
    AddAlias("Alpha", "HOSTILE.ZIP");
    EXPECT_EQ(Search("modem").hits, (std::vector<Hit>{{"Alpha", "SAFE.TXT", 0, "modem safe", 1}}));
    for (const fs::path& outside : {dir / "temp" / "EVIL.TXT", dir / "EVIL.TXT", fs::path(absolute)})
        EXPECT_FALSE(fs::exists(outside)) << outside;
    EXPECT_TRUE(TemporaryDirectoryGone());
}

TEST_F(GlobalSearchThreadTest, AMemberNameThatComesTwiceIsSearchedOnce)
{
    // unzip takes a member by name and writes both under it, the later over
    // the earlier: a second search would only report the same hit again.
    dir.write("lists/TWICE.ZIP", StoredZip({{"NOTES.TXT", "modem first\n"},
                                           {"NOTES.TXT", "modem second\n"},
                                           {"notes.txt", "modem small\n"}}));
    AddAlias("Alpha", "TWICE.ZIP");
    EXPECT_EQ(Search("modem").hits, (std::vector<Hit>{{"Alpha", "NOTES.TXT", 0, "modem second", 1},
                                                       {"Alpha", "notes.txt", 0, "modem small", 1}}));
    EXPECT_TRUE(TemporaryDirectoryGone());
}

TEST_F(GlobalSearchThreadTest, ASymbolicLinkInPlaceOfTheTemporaryDirectoryIsNotUsed)
{
    fs::create_directory(dir / "elsewhere");
    dir.write("elsewhere/AB.LST", "precious");
    fs::create_directory_symlink(dir / "elsewhere", dir / "temp" / "G$");
    dir.write("source/AB.LST", "modem plain\n");
    Pack({"zip", "-q", dir.dir() + "lists/LINK.ZIP", "AB.LST"});
    AddAlias("Alpha", "LINK.ZIP");
    EXPECT_TRUE(Search("modem").hits.empty());
    EXPECT_EQ(dir.read("elsewhere/AB.LST"), "precious");
}

// What an earlier run left in G$ (one that was killed) is never taken for
// what the unpacker wrote.
TEST_F(GlobalSearchThreadTest, WhatAnEarlierRunLeftInTheTemporaryDirectoryIsNotSearched)
{
    dir.write("source/AB.LST", "modem packed\n");
    Pack({"zip", "-q", dir.dir() + "lists/PACKED.ZIP", "AB.LST"});
    AddAlias("Alpha", "PACKED.ZIP");
    fs::create_directory(dir / "temp" / "G$");
    fs::permissions(dir / "temp" / "G$", fs::perms::owner_all);
    dir.write("temp/G$/ab.lst", "modem left over\n");
    config.SetUnZIP("true %A %F %T");  // runs, and unpacks nothing
    EXPECT_TRUE(Search("modem").hits.empty());
    EXPECT_TRUE(TemporaryDirectoryGone());
}

// A G$ that others may write into (or that belongs to someone else) is not
// used: what they put there could be taken for an unpacked member, or lead
// the unpacker's writes elsewhere. Plain lists are still searched.
TEST_F(GlobalSearchThreadTest, ATemporaryDirectoryOthersCanChangeIsNotUsed)
{
    dir.write("source/AB.LST", "modem packed\n");
    Pack({"zip", "-q", dir.dir() + "lists/PACKED.ZIP", "AB.LST"});
    dir.write("lists/PLAIN.LST", "modem plain\n");
    AddAlias("Alpha", "PACKED.ZIP");
    AddAlias("Bravo", "PLAIN.LST");
    fs::create_directory(dir / "temp" / "G$");
    dir.write("temp/G$/AB.LST", "planted");
    fs::permissions(dir / "temp" / "G$", fs::perms::all);
    EXPECT_EQ(Search("modem").hits, (std::vector<Hit>{{"Bravo", "PLAIN.LST", 0, "modem plain", 1}}));
    EXPECT_EQ(dir.read("temp/G$/AB.LST"), "planted");
}

TEST_F(GlobalSearchThreadTest, AStopEndsTheRunWithItsEndReportedAndTheTemporaryDirectoryGone)
{
    std::string many;
    for (int line = 0; line < 200000; ++line)
        many += "MODEM" + std::to_string(line) + ".ZIP  100  modem\r\n";
    for (const char* name : {"A.LST", "B.LST", "C.LST"})
        dir.write(std::string("source/") + name, many);
    Pack({"zip", "-q", dir.dir() + "lists/BIG.ZIP", "A.LST", "B.LST", "C.LST"});
    AddAlias("Alpha", "BIG.ZIP");
    AddAlias("Bravo", "BIG.ZIP");
    const Collector& result =
        Search("modem", CSearchInfo::ignoreCase, [](const Collector& sofar) { return !sofar.hits.empty(); });
    EXPECT_LT(result.hits.size(), 6u * 200000u);
    EXPECT_TRUE(TemporaryDirectoryGone());
}

TEST_F(GlobalSearchThreadTest, AnLhaMemberIsUnpackedAndSearched)
{
    dir.write("source/ONE.LST", "modem one\n");
    Pack({"lha", "a1", dir.dir() + "lists/LISTS.LZH", "ONE.LST"});
    AddAlias("Alpha", "LISTS.LZH");
    EXPECT_EQ(Search("modem").hits, (std::vector<Hit>{{"Alpha", "ONE.LST", 0, "modem one", 1}}));
    EXPECT_TRUE(TemporaryDirectoryGone());
}

}  // namespace
