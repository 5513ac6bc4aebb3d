/*
 * Exercises CreateRequest and the CRequest writer end to end against files in the fixture's
 * temporary directory. Each test sets the global config (mailer, folders, flags, semaphore),
 * builds a RequestMap and an alias, and calls CreateRequest. It then checks what landed in out,
 * in, the log and the semaphore, and whether the map was emptied. The cases cover choosing the own
 * address, waking the mailer, refusing texts, taking back a request whose write fails part-way,
 * not repeating lines or TIC files when a request is sent again, and file modes. Tests that change
 * the current directory, umask or environment set them back at their end.
 */
#include "CreateRequest.h"
#include "Request.h"

#include "FileOperations.h"
#include "FileSizeLimit.h"
#include "ForeignLink.h"
#include "INamedEventSem.h"
#include "IStringTable.h"
#include "PageBoundary.h"
#include "RequestFixture.h"

#include <gtest/gtest.h>

#include <cstring>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class CreateRequestTest : public RequestFixture {};

// A writer that only records the own address it was given and ends the
// request before any item.
class OwnAddressProbe : public CRequest {
public:
    // Filled by initRequest from OwnAddress(), then compared as text by the test.
    CFidoAddr chosen;

protected:
    // Returning 0 ends the request before any item; the test expects Create to return 0 and only
    // looks at the chosen address.
    int initRequest() override
    {
        chosen = OwnAddress();
        return 0;
    }
};

TEST_F(CreateRequestTest, OwnAddressIsTheBestMatchInTheRemoteZone)
{
    struct Case {
        const char* why;
        std::vector<const char*> own;
        const char* remote;
        unsigned long aliasFlags;
        const char* chosen;
    };
    const Case cases[] = {
        {"the node itself beats its point and another net", {"2:240/100", "2:240/100.1", "2:241/1"},
         "2:240/100.5", 0, "2:240/100"},
        {"the node itself wins also when listed last", {"2:241/1", "2:240/100.1", "2:240/100"},
         "2:240/100.5", 0, "2:240/100"},
        {"of two equal points the first wins", {"2:240/100.1", "2:240/100.2"}, "2:240/100.5", 0,
         "2:240/100.1"},
        {"the same net beats the same zone", {"2:241/1", "2:240/7"}, "2:240/100", 0, "2:240/7"},
        {"no own address in the remote zone", {"1:105/1", "1:106/2"}, "2:240/100", 0, "0:0/0"},
        {"the primary address when the alias asks for it", {"1:105/1", "2:240/100"}, "2:240/100",
         CAlias::usePrimaryAka, "1:105/1"},
        {"no own address at all", {}, "2:240/100", CAlias::usePrimaryAka, "0:0/0"},
    };
    // Each case replaces the own addresses, so no case depends on the one before.
    for (const Case& c : cases) {
        setOwnAddresses(c.own);
        RequestMap items = mapOf({{"FILE.ZIP"}});
        CAlias alias = aliasFor(c.remote);
        alias.SetFlags(c.aliasFlags);
        OwnAddressProbe probe;
        // Create is called on the probe, not CreateRequest, so this override runs instead of the
        // writer the configured mailer would pick.
        EXPECT_EQ(probe.Create(&items, alias), 0);
        EXPECT_STREQ(probe.chosen.AsString(), c.chosen) << c.why;
    }
}

TEST_F(CreateRequestTest, AWrittenRequestEmptiesTheMapAndWakesTheMailer)
{
    config.SetMailer(10);  // no mailer of its own: the base writer
    // The flag file is prefilled, so finding it empty afterwards shows that the wake-up touched
    // it.
    config.SetSemaphore((m_dir.dir() + "out/binkd.flag").c_str());
    m_dir.write("out/binkd.flag", "left by the mailer");
    RequestMap items = mapOf({{"FIRST.ZIP", "the first"}, {"SECOND.ZIP", "in an area", 1, "", "AREA"}});

    EXPECT_NE(CreateRequest(&items, aliasFor("2:2476/1")), 0);

    // A written request takes its items out of the map; the refusal tests below expect the map to
    // keep all of them.
    EXPECT_TRUE(items.isEmpty());
    EXPECT_EQ(read("out/binkd.flag"), "") << "the flag file is emptied";
    EXPECT_EQ(read("in/FILES.BBS"), "FIRST.ZIP the first\r\n") << "the item with a TIC area has no line";
    EXPECT_EQ(entries("in").size(), 2u) << "FILES.BBS and one TIC file";
}

TEST_F(CreateRequestTest, AFlagNameThatIsNoFileOfOursLeavesWhatItNamesAlone)
{
    // Another account of the mailer's group may plant a link or a pipe at the
    // flag's name in the folder they share.
    config.SetMailer(10);
    config.SetSemaphore((m_dir.dir() + "out/binkd.flag").c_str());
    // A FIFO at the flag's name: opening it for writing could wait for a reader that never comes.
    ASSERT_EQ(mkfifo((m_dir.dir() + "out/binkd.flag").c_str(), 0600), 0);
    RequestMap items = mapOf({{"FIRST.ZIP", "the first"}});
    EXPECT_NE(CreateRequest(&items, aliasFor("2:2476/1")), 0) << "a pipe with no reader does not hold it up";

    // Only the link half is skipped where foreign links can't be made; the pipe check has already
    // run.
    SKIP_WITHOUT_FOREIGN_LINKS();
    m_dir.write("victim", "a file of the user's");
    // The pipe is removed first so the link can take its name.
    ASSERT_EQ(std::remove((m_dir.dir() + "out/binkd.flag").c_str()), 0);
    ASSERT_TRUE(ShareWithForeignGroup(m_dir / "out"));
    ASSERT_TRUE(MakeForeignLink(m_dir / "victim", m_dir / "out" / "binkd.flag"));
    RequestMap more = mapOf({{"SECOND.ZIP", "the second"}});
    EXPECT_NE(CreateRequest(&more, aliasFor("2:2476/1")), 0) << "the wake-up is best effort";
    // The wake-up empties a flag file, so a wake-up that went through the link would have left the
    // victim empty.
    EXPECT_EQ(read("victim"), "a file of the user's");
}

TEST_F(CreateRequestTest, AnEmptyMapWritesTheHeaderButDoesNotWakeTheMailer)
{
    // The flag lies in m_dir itself, so exists("flag") shows whether a wake-up created it.
    config.SetSemaphore((m_dir.dir() + "flag").c_str());
    RequestMap items;

    EXPECT_NE(CreateRequest(&items, aliasFor("2:2476/1")), 0);

    // Six lines are the header alone: rule, address, system, time, date, rule.
    EXPECT_EQ(logLines().size(), 6u);
    EXPECT_FALSE(exists("flag"));
    EXPECT_EQ(read("in/FILES.BBS"), "");
}

TEST_F(CreateRequestTest, ARefusedItemFailsTheRequestBeforeAnythingIsWritten)
{
    config.SetSemaphore((m_dir.dir() + "flag").c_str());
    m_dir.write("in/FILES.BBS", "OLD.ZIP was there\r\n");
    // The refused name sits between two valid items, and A.ZIP has a TIC area, so every item must
    // be checked before anything is written.
    RequestMap items = mapOf({{"A.ZIP", "first", 1, "", "AREA"}, {"B/../../X.ZIP", "refused"}, {"C.ZIP", "last"}});

    EXPECT_EQ(CreateRequest(&items, aliasFor("2:2476/1")), 0);

    // Unlike a written request, a refused one leaves all three items in the map.
    EXPECT_EQ(items.numberOfElements(), 3u);
    EXPECT_EQ(entries("out"), std::vector<std::string>{}) << "no request and no flow file";
    EXPECT_EQ(entries("in"), std::vector<std::string>{"FILES.BBS"}) << "no TIC file";
    EXPECT_EQ(read("in/FILES.BBS"), "OLD.ZIP was there\r\n");
    EXPECT_FALSE(exists("flag"));
    // Not even the log header is written.
    EXPECT_EQ(logLines().size(), 0u);
}

TEST_F(CreateRequestTest, AWriteThatFailsPartWayTakesBackWhatTheRequestWrote)
{
    // Files may grow to 320 bytes, a TIC file stays below that. The request
    // file of the point of the own zone already holds 300 bytes, so its third
    // new line does not fit; the request to the point in another zone starts
    // its zone and point directories and its request file, which a password
    // of 400 characters overflows.
    struct Case {
        const char* remote;
        std::vector<Item> items;
    };
    const Case cases[] = {
        {"2:2476/1.5", {{"A.ZIP", "first", 1, "", "AREA"}, {"B.ZIP", "second"}, {"CCCCCCCCCCCC.ZIP"}}},
        {"1:105/42.3", {{"A.ZIP", "first", 1, "", "AREA"}, {"B.ZIP", "second"}, {"L.ZIP", "", 0, std::string(400, 'L')}}},
    };
    // 298 bytes plus CR LF give 300, leaving 20 under the 320-byte limit: A.ZIP\r\n and B.ZIP\r\n
    // take 7 each, and the 18-byte CCCCCCCCCCCC.ZIP\r\n no longer fits.
    const std::string oldLines = std::string(298, 'O') + "\r\n";
    std::filesystem::create_directories(m_dir / "out" / "09ac0001.pnt");
    m_dir.write("out/09ac0001.pnt/00000005.req", oldLines);
    m_dir.write("in/FILES.BBS", "OLD.ZIP was there\r\n");
    config.SetSemaphore((m_dir.dir() + "flag").c_str());
    // A second own address in zone 1 gives the 1:105/42.3 case an own address in its zone.
    setOwnAddresses({"2:2476/100", "1:105/100"});
    for (const Case& c : cases) {
        // Each case logs to its own file, so its header count isn't mixed with the other case's;
        // &c - cases is the index, 0 or 1.
        const std::string log = "VESK2-" + std::to_string(&c - cases) + ".LOG";
        config.SetLogFile((m_dir.dir() + log).c_str());
        // The map is built inside the lambda, and CreateRequest's return value comes back as
        // result.
        const int result = RunWithFileSizeLimit(320, [&c] {
            RequestMap items = mapOf(c.items);
            return CreateRequest(&items, aliasFor(c.remote));
        });
        EXPECT_EQ(result, 0) << c.remote;

        EXPECT_EQ(read("out/09ac0001.pnt/00000005.req"), oldLines) << c.remote;
        EXPECT_EQ(entries("out/09ac0001.pnt"), std::vector<std::string>{"00000005.req"}) << c.remote << ": no flow file";
        // out.001 is the zone 1 outbound that the second case creates beside out; taking back the
        // request must remove it too.
        EXPECT_FALSE(exists("out.001")) << c.remote << ": the directories it made are gone";
        EXPECT_EQ(entries("in"), std::vector<std::string>{"FILES.BBS"}) << c.remote << ": the TIC file is gone";
        EXPECT_EQ(read("in/FILES.BBS"), "OLD.ZIP was there\r\n") << c.remote;
        EXPECT_FALSE(exists("flag")) << c.remote;
        const std::string logText = read(log);
        // Six LF characters are the header alone: no item block stayed in the log.
        EXPECT_EQ(std::count(logText.begin(), logText.end(), '\n'), 6) << c.remote << ": the header only";
    }
}

TEST_F(CreateRequestTest, ARequestThatNeedsAnUnsetDirectoryFailsAndNamesIt)
{
    struct Case {
        int mailer;
        const char* unset;
        unsigned long aliasFlags;
        const char* ticArea;
    };
    // Each case unsets exactly one directory that its mailer, alias flag and TIC area together
    // need.
    const Case cases[] = {
        {2, "Outbound", 0, ""},
        {4, "Outbound", 0, ""},
        {8, "Outbound", 0, ""},
        {2, "SecureOutbound", CAlias::useSecOutbound, ""},
        {8, "SecureOutbound", CAlias::useSecOutbound, ""},
        {0, "NetmailPath", 0, ""},
        {5, "NetmailPath", 0, ""},
        {10, "Inbound", 0, "AREA"},
        {2, "SecureInbound", CAlias::useSecInbound, "AREA"},
    };
    // Without a directory the files would land in the current one.
    std::filesystem::create_directory(m_dir / "current");
    // An empty folder is made current, so any file written with an empty folder prefix would show
    // up in it.
    const IString previous = CurrentDirectory();
    ASSERT_TRUE(SetCurrentDirectory((m_dir.dir() + "current").c_str()));
    for (const Case& c : cases) {
        // Config is restored after each case, and the other folders are set below, so only c.unset
        // is missing.
        const CConfig saved(config);
        config.SetMailer(c.mailer);
        config.SetNetmailPath((m_dir.dir() + "out/").c_str());
        config.SetSecureOutbound((m_dir.dir() + "out/").c_str());
        config.SetSecureInbound((m_dir.dir() + "in/").c_str());
        if (std::string(c.unset) == "Outbound")
            config.SetOutbound("");
        else if (std::string(c.unset) == "SecureOutbound")
            config.SetSecureOutbound("");
        else if (std::string(c.unset) == "NetmailPath")
            config.SetNetmailPath("");
        else if (std::string(c.unset) == "Inbound")
            config.SetInbound("");
        else
            config.SetSecureInbound("");
        CAlias alias = aliasFor("2:2476/1");
        alias.SetFlags(c.aliasFlags);
        RequestMap items = mapOf({{"FILE.ZIP", "", 0, "", c.ticArea}});
        // The reason starts non-empty, so the test sees it overwritten rather than left as is.
        IString reason("stale");

        EXPECT_EQ(CreateRequest(&items, alias, &reason), 0) << c.unset;

        // The reason is string 5100 of the table followed by the setting's name.
        EXPECT_EQ(reason, IStringTable::loadUserString(5100) + c.unset);
        EXPECT_EQ(items.numberOfElements(), 1u) << c.unset;
        config = saved;
    }
    EXPECT_EQ(entries("current"), std::vector<std::string>{});
    EXPECT_EQ(entries("out"), std::vector<std::string>{});
    EXPECT_EQ(entries("in"), std::vector<std::string>{});
    EXPECT_EQ(read("VESK2.LOG"), "") << "nothing is written, not even the log header";
    SetCurrentDirectory(previous);

    // Without a TIC area the empty inbound doesn't matter, and a successful request sets the
    // reason to empty.
    IString reason("stale");
    RequestMap items = mapOf({{"FILE.ZIP"}});
    config.SetInbound("");
    EXPECT_NE(CreateRequest(&items, aliasFor("2:2476/1"), &reason), 0) << "no TIC file: the inbound is not needed";
    EXPECT_EQ(std::string(reason), "");
}

// Every regular file below dir, by its path from there; a TIC file, whose
// name comes from the clock, as "<folder>/*.TIC".
std::set<std::string> FilesBelow(const std::filesystem::path& dir)
{
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file())
            continue;
        std::string name = entry.path().lexically_relative(dir).string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".TIC") == 0)
            name = name.substr(0, name.rfind('/') + 1) + "*.TIC";
        // In a set, two TIC files in one folder would collapse into one entry.
        files.insert(name);
    }
    return files;
}

TEST_F(CreateRequestTest, EveryFormOfAFolderSettingPutsTheFilesWhereTheMailerLooks)
{
    // A folder setting as the settings file may hold it, typed by hand: with or
    // without a folder part, relative to the program folder or absolute, with or
    // without the trailing slash. The zone's outbound stands beside the outbound.
    struct Form {
        const char* folder;  // below the temporary directory, where the folders are
        std::string prefix;  // what the setting puts before the folder's name
        const char* suffix;
    };
    // Relative forms: bare, bare with slash, ./ with slash, and below sub/. The absolute ones have
    // no folder part because their prefix already names m_dir.
    const Form forms[] = {
        {"", "", ""}, {"", "", "/"}, {"", "./", "/"}, {"sub/", "sub/", ""},
        {"", m_dir.dir(), ""}, {"", m_dir.dir(), "/"},
    };
    struct Case {
        const char* why;
        int32_t mailer;
        const char* remote;
        std::set<std::string> files;  // the mailer's, below the folder of the form
    };
    // Names hold net and node as four hex digits each, so 1:105/42 gives 0069002a and 2:240/5
    // gives 00f00005. Another zone's files go into out.001 beside out, and a point's go into the
    // node's .pnt directory under the point number.
    const Case cases[] = {
        {"a node of another zone", CConfig::mailerBinkleyTerm, "1:105/42",
         {"out.001/0069002a.req", "out.001/0069002a.flo"}},
        {"a point of another zone", CConfig::mailerBinkleyTerm, "1:105/42.3",
         {"out.001/0069002a.pnt/00000003.req", "out.001/0069002a.pnt/00000003.flo"}},
        {"a node of the own zone", CConfig::mailerBinkleyTerm, "2:240/5", {"out/00f00005.req", "out/00f00005.flo"}},
        {"a point of the own zone", CConfig::mailerBinkleyTerm, "2:240/5.3",
         {"out/00f00005.pnt/00000003.req", "out/00f00005.pnt/00000003.flo"}},
        {"Yuppie!", CConfig::mailerYuppie, "1:105/42.3", {"out/00000003.req", "out/00000003.inf"}},
        {"CrossPoint", CConfig::mailerCrossPoint, "1:105/42", {"out/REQUEST.DAT"}},
        {"FrontDoor", CConfig::mailerFrontDoor, "1:105/42.3", {"mail/1.msg"}},
    };
    // Own zone 2 makes 1:105 another zone and 2:240 the own one.
    setOwnAddresses({"2:240/1"});
    // From here on, relative settings resolve against m_dir.
    const ProgramFolder programFolder(m_dir.path());
    for (const Form& form : forms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.why) + ", the outbound set as " + form.prefix + "out" + form.suffix);
            // m_dir is emptied for each combination, so FilesBelow sees only this run's files.
            for (const auto& entry : std::filesystem::directory_iterator(m_dir.path()))
                std::filesystem::remove_all(entry.path());
            for (const char* name : {"in", "out", "mail"})
                std::filesystem::create_directories(m_dir / (std::string(form.folder) + name));
            config.SetMailer(c.mailer);
            // The relative log name puts the log at m_dir/VESK2.LOG in every form, which is why
            // the expected set starts with it.
            config.SetLogFile("VESK2.LOG");
            config.SetOutbound((form.prefix + "out" + form.suffix).c_str());
            config.SetInbound((form.prefix + "in" + form.suffix).c_str());
            config.SetNetmailPath((form.prefix + "mail" + form.suffix).c_str());
            RequestMap items = mapOf({{"FILES.ZIP", "the list"}, {"NEWS.TXT", "news", 0, "", "AREA"}});

            ASSERT_NE(CreateRequest(&items, aliasFor(c.remote)), 0);

            std::set<std::string> expected = {"VESK2.LOG"};
            for (const std::string& file : c.files)
                expected.insert(form.folder + file);
            expected.insert(form.folder + std::string("in/FILES.BBS"));
            expected.insert(form.folder + std::string("in/*.TIC"));
            EXPECT_EQ(FilesBelow(m_dir.path()), expected);
            // Only FILES.ZIP is listed; NEWS.TXT has a TIC area and gets the TIC file instead.
            EXPECT_EQ(read(form.folder + std::string("in/FILES.BBS")), "FILES.ZIP the list\r\n");
        }
    }
}

TEST_F(CreateRequestTest, AnOutboundNamedByWhereItStandsHasTheZonesOutboundBesideIt)
{
    // "." is the program folder itself; its zone's outbound is "vesk.001"
    // beside it, where the mailer looks, not "..001" inside it.
    struct Case {
        const char* outbound;
        const char* file;  // below the temporary directory
    };
    // out/sub/.. comes down to out, so its zone outbound is out.001 beside it, inside vesk.
    const Case cases[] = {
        {".", "vesk.001/0069002a.req"},
        {"./", "vesk.001/0069002a.req"},
        {"out/.", "vesk/out.001/0069002a.req"},
        {"out/sub/..", "vesk/out.001/0069002a.req"},
        {"out/sub/../", "vesk/out.001/0069002a.req"},
    };
    setOwnAddresses({"2:240/1"});
    // Creates vesk/out/sub, so the paths through sub and .. exist.
    std::filesystem::create_directories(m_dir / "vesk/out/sub");
    const ProgramFolder programFolder(m_dir / "vesk");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("the outbound set as ") + c.outbound);
        config.SetOutbound(c.outbound);
        RequestMap items = mapOf({{"FILES.ZIP"}});

        ASSERT_NE(CreateRequest(&items, aliasFor("1:105/42")), 0);

        EXPECT_EQ(read(c.file), "FILES.ZIP\r\n");
        // Removed so the next case's read can only find a file written by that case.
        std::filesystem::remove_all(m_dir / c.file);
    }
}

TEST_F(CreateRequestTest, TextsThatWouldLeaveTheirDirectoryOrSplitANameOrALineAreRefused)
{
    // Names with a path part, a doubled dot, a space, control characters, 72 characters or none at
    // all, then line breaks and 0x1a in a description, a password or an area, and a bad replaced
    // name.
    const Item cases[] = {
        {"../ESCAPE.ZIP"},
        {"DIR/FILE.ZIP"},
        {"DIR\\FILE.ZIP"},
        {"FILE..ZIP"},
        {std::string("TWO.ZIP\r\nTHREE.ZIP")},
        {std::string("CTRL\x01.ZIP")},
        {"MY FILE.ZIP"},
        {std::string(72, 'L')},
        {""},
        {"FILE.ZIP", "line\r\nbreak"},
        {"FILE.ZIP", "ends\x1a" "early"},
        {"FILE.ZIP", "", 0, "pass\nword"},
        {"FILE.ZIP", "", 0, "", "AREA\r"},
        {"FILE.ZIP", "", 0, "", "AREA", "../../OLD.ZIP"},
        {"FILE.ZIP", "", 0, "", "AREA", "OLD FILE.ZIP"},
    };
    for (const Item& c : cases) {
        RequestMap items = mapOf({c});
        // Each item is sent alone; it must be refused and stay in the map.
        EXPECT_EQ(CreateRequest(&items, aliasFor("2:2476/1")), 0) << c.name << " / " << c.description;
        EXPECT_EQ(items.numberOfElements(), 1u);
    }
    EXPECT_EQ(entries("out"), std::vector<std::string>{}) << "no request file for a refused item";
    EXPECT_EQ(entries("in"), std::vector<std::string>{}) << "no TIC file, no FILES.BBS";

    // File lists hold tabulators and ANSI colours in their descriptions.
    for (const char* description : {"a\tdescription", "\x1b[1;33mbright\x1b[0m"}) {
        // Tabs and escape sequences are accepted in descriptions, although \x01 in a name and \x1a
        // in a description are refused above.
        RequestMap listed = mapOf({{"LISTED.ZIP", description}});
        EXPECT_NE(CreateRequest(&listed, aliasFor("2:2476/1")), 0) << description;
    }
    // The longest name a netmail subject holds goes to every mailer.
    RequestMap longest = mapOf({{std::string(71, 'L')}});
    // 71 characters are accepted, one fewer than the refused 72.
    EXPECT_NE(CreateRequest(&longest, aliasFor("2:2476/1")), 0);
}

TEST_F(CreateRequestTest, FilesBbsEntriesGoToTheInboundTheAliasUses)
{
    std::filesystem::create_directory(m_dir / "secure");
    config.SetSecureInbound((m_dir.dir() + "secure/").c_str());
    // A lower-case files.bbs with one old line; the check below expects the new line appended to
    // it and no second FILES.BBS created.
    m_dir.write("secure/files.bbs", "OLD.ZIP was there\r\n");
    // Bytes above 0x7F must reach FILES.BBS unchanged.
    RequestMap items = mapOf({{"NEW.ZIP", "Neue Datei \x84\x94\x81"}});
    CAlias alias = aliasFor("2:2476/1");
    alias.SetFlags(CAlias::useSecInbound);

    EXPECT_NE(CreateRequest(&items, alias), 0);

    EXPECT_EQ(read("secure/files.bbs"), "OLD.ZIP was there\r\nNEW.ZIP Neue Datei \x84\x94\x81\r\n")
        << "a FILES.BBS in other letter case is the one appended to";
    EXPECT_EQ(entries("secure"), std::vector<std::string>{"files.bbs"});
    EXPECT_EQ(entries("in"), std::vector<std::string>{});
}

TEST_F(CreateRequestTest, FilesBbsOnlyWhenTheOptionIsOn)
{
    // Clearing the flags turns off defUseFilesBBS, which the fixture sets.
    config.SetFlags(0);
    RequestMap items = mapOf({{"NEW.ZIP", "text"}});
    EXPECT_NE(CreateRequest(&items, aliasFor("2:2476/1")), 0);
    EXPECT_FALSE(exists("in/FILES.BBS"));
}

TEST_F(CreateRequestTest, ARequestSentAgainAddsNoLineTwice)
{
    // A request killed part-way left some of its lines behind; the map
    // still holds every item, and the user sends it again.
    struct Case {
        const char* why;
        const char* request;
        const char* filesBbs;
        const char* expectedRequest;
        const char* expectedFilesBbs;
        bool atPageBoundary = false;  // where a kill stops one of our writes
    };
    // Without atPageBoundary, a partial line at the end belongs to another program: it is kept,
    // ended with CR LF, and our line follows. At a page boundary it counts as cut by a kill and is
    // completed instead: "A.ZIP\r\nB.ZIP !" becomes "A.ZIP\r\nB.ZIP !pw\r\n".
    const Case cases[] = {
        {"both hold the first item", "A.ZIP\r\n", "A.ZIP first\r\n", "A.ZIP\r\nB.ZIP !pw\r\n",
         "A.ZIP first\r\nB.ZIP second\r\n"},
        {"both hold everything", "A.ZIP\r\nB.ZIP !pw\r\n", "A.ZIP first\r\nB.ZIP second\r\n",
         "A.ZIP\r\nB.ZIP !pw\r\n", "A.ZIP first\r\nB.ZIP second\r\n"},
        {"only the request file", "B.ZIP !pw\r\n", "", "B.ZIP !pw\r\nA.ZIP\r\n",
         "A.ZIP first\r\nB.ZIP second\r\n"},
        {"another password is another line", "B.ZIP !old\r\n", "", "B.ZIP !old\r\nA.ZIP\r\nB.ZIP !pw\r\n",
         "A.ZIP first\r\nB.ZIP second\r\n"},
        {"a line cut by another program", "OTHER.Z", "OLD.ZIP cut", "OTHER.Z\r\nA.ZIP\r\nB.ZIP !pw\r\n",
         "OLD.ZIP cut\r\nA.ZIP first\r\nB.ZIP second\r\n"},
        {"another program's line that begins ours", "A.ZIP\r\nB.ZIP !", "A.ZIP first\r\nB.ZIP sec",
         "A.ZIP\r\nB.ZIP !\r\nB.ZIP !pw\r\n", "A.ZIP first\r\nB.ZIP sec\r\nB.ZIP second\r\n"},
        // A kill stops a write at a page boundary, also inside a line.
        {"a kill cut the last line", "A.ZIP\r\nB.ZIP !", "A.ZIP first\r\nB.ZIP sec", "A.ZIP\r\nB.ZIP !pw\r\n",
         "A.ZIP first\r\nB.ZIP second\r\n", true},
        {"a kill cut a line end", "A.ZIP\r\nB.ZIP !pw\r", "A.ZIP first\r\nB.ZIP second\r", "A.ZIP\r\nB.ZIP !pw\r\n",
         "A.ZIP first\r\nB.ZIP second\r\n", true},
        {"another program's whole lines, the last without its LF", "A.ZIP\r\nB.ZIP !pw\r",
         "A.ZIP first\r\nB.ZIP second\r", "A.ZIP\r\nB.ZIP !pw\r", "A.ZIP first\r\nB.ZIP second\r"},
        {"a kill cut the line of an item that no longer comes first", "B.Z", "B.ZIP sec", "B.ZIP !pw\r\nA.ZIP\r\n",
         "B.ZIP second\r\nA.ZIP first\r\n", true},
        {"a whole line without its line end", "B.ZIP !pw", "B.ZIP second", "B.ZIP !pw\r\nA.ZIP\r\n",
         "B.ZIP second\r\nA.ZIP first\r\n"},
    };
    for (const Case& c : cases) {
        // EndingAtAPageBoundary puts filler in front of the text so that it ends on a page
        // boundary; the filler is recovered below.
        const auto present = [&c](const std::string& text) {
            return c.atPageBoundary ? EndingAtAPageBoundary(text) : text;
        };
        const std::string request = present(c.request);
        const std::string filesBbs = present(c.filesBbs);
        m_dir.write("out/09ac0001.req", request);
        m_dir.write("in/FILES.BBS", filesBbs);
        // B.ZIP's password appears in the request file as " !pw" after the name, and A.ZIP has
        // none.
        RequestMap items = mapOf({{"A.ZIP", "first"}, {"B.ZIP", "second", 0, "pw"}});

        EXPECT_NE(CreateRequest(&items, aliasFor("2:2476/1")), 0) << c.why;

        // Whatever precedes the case text is filler and must stay unchanged at the front.
        const std::string requestFiller = request.substr(0, request.size() - std::strlen(c.request));
        const std::string filesBbsFiller = filesBbs.substr(0, filesBbs.size() - std::strlen(c.filesBbs));
        EXPECT_EQ(read("out/09ac0001.req"), requestFiller + c.expectedRequest) << c.why;
        EXPECT_EQ(read("in/FILES.BBS"), filesBbsFiller + c.expectedFilesBbs) << c.why;
    }
}

TEST_F(CreateRequestTest, ALineCountsAsThereOnlyWhereTheMailerReadsIt)
{
    // The mailer reads "OTHER.ZIP<CR>FILE.ZIP" as one name: FILE.ZIP is not
    // requested yet, nor listed in FILES.BBS.
    m_dir.write("out/09ac0001.req", "OTHER.ZIP\rFILE.ZIP\r\n");
    m_dir.write("in/FILES.BBS", "OTHER.ZIP other\rFILE.ZIP wanted\r\n");
    RequestMap items = mapOf({{"FILE.ZIP", "wanted"}});

    ASSERT_NE(CreateRequest(&items, aliasFor("2:2476/1")), 0);

    // The CR-only line doesn't count as FILE.ZIP's line, so a full line is appended.
    EXPECT_EQ(read("out/09ac0001.req"), "OTHER.ZIP\rFILE.ZIP\r\nFILE.ZIP\r\n");
    EXPECT_EQ(read("in/FILES.BBS"), "OTHER.ZIP other\rFILE.ZIP wanted\r\nFILE.ZIP wanted\r\n");
}

TEST_F(CreateRequestTest, ARequestSentAgainWritesNoTicFileTwice)
{
    // A TIC file carries no date, so the one that a killed request left is
    // the one the request would write again, whatever the case of its name;
    // the same file in another area is another TIC file.
    RequestMap first = mapOf({{"A.ZIP", "first", 1, "", "AREA"}});
    ASSERT_NE(CreateRequest(&first, aliasFor("2:2476/1")), 0);
    const std::vector<std::string> written = entries("in");
    ASSERT_EQ(written.size(), 2u) << "FILES.BBS and the TIC file";
    // Sorting may put the TIC name before or after FILES.BBS, so it is picked by elimination.
    const std::string tic = written[0] == "FILES.BBS" ? written[1] : written[0];
    std::string lower = tic;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return char(std::tolower(c)); });
    // Lower-casing the name checks that an existing TIC file is recognised whatever the case of
    // its name.
    std::filesystem::rename(m_dir / "in" / tic, m_dir / "in" / lower);

    RequestMap again = mapOf({{"A.ZIP", "first", 1, "", "AREA"}, {"B.ZIP", "second", 1, "", "AREA"}});
    EXPECT_NE(CreateRequest(&again, aliasFor("2:2476/1")), 0);
    // FILES.BBS, the renamed TIC file and a new one for B.ZIP.
    EXPECT_EQ(entries("in").size(), 3u) << "B.ZIP's TIC file only";

    RequestMap otherArea = mapOf({{"A.ZIP", "first", 1, "", "OTHER"}});
    EXPECT_NE(CreateRequest(&otherArea, aliasFor("2:2476/1")), 0);
    // The same file in another area gets a fourth entry.
    EXPECT_EQ(entries("in").size(), 4u);
}

TEST_F(CreateRequestTest, ATicFileBehindALinkIsNoneOfOurs)
{
    // A link that another account put at a TIC file name leads to a copy of
    // ours elsewhere: the tosser finds no TIC file of ours in the inbound, so
    // the request writes it anew.
    SKIP_WITHOUT_FOREIGN_LINKS();
    RequestMap first = mapOf({{"A.ZIP", "first", 1, "", "AREA"}});
    ASSERT_NE(CreateRequest(&first, aliasFor("2:2476/1")), 0);
    std::vector<std::string> written = entries("in");
    ASSERT_EQ(written.size(), 2u) << "FILES.BBS and the TIC file";
    const std::string tic = written[0] == "FILES.BBS" ? written[1] : written[0];
    std::filesystem::create_directory(m_dir / "elsewhere");
    // Moving the TIC file away and linking back to it leaves only a link at its name.
    std::filesystem::rename(m_dir / "in" / tic, m_dir / "elsewhere" / tic);
    ASSERT_TRUE(ShareWithForeignGroup(m_dir / "in"));
    ASSERT_TRUE(MakeForeignLink(m_dir / "elsewhere" / tic, m_dir / "in" / tic));

    RequestMap again = mapOf({{"A.ZIP", "first", 1, "", "AREA"}});
    EXPECT_NE(CreateRequest(&again, aliasFor("2:2476/1")), 0);

    written = entries("in");
    // FILES.BBS, the link and the newly written TIC file.
    ASSERT_EQ(written.size(), 3u) << "a TIC file of its own beside the link";
    for (const std::string& name : written) {
        if (name != "FILES.BBS" && name != tic) {
            // The new file matches the moved copy, so it is the same TIC file written again.
            EXPECT_EQ(read("in/" + name), read("elsewhere/" + tic));
        }
    }
}

TEST_F(CreateRequestTest, EntriesThatDoNotAllFitAreLeftOutWholeAndTheRequestStands)
{
    // Under a file-size limit FILES.BBS would take the entries of some files
    // of the forty; a reader must not find a part of them, cut inside a line.
    // The request file (470 bytes) fits.
    m_dir.write("in/FILES.BBS", "OLD.ZIP was there\r\n");
    std::vector<Item> forty;
    // The FILES.BBS lines take 29 bytes for FILE0 to FILE9 and 31 for the rest, 1220 in all, which
    // can't fit in 800. The request lines take 11 and 12 bytes, 470 in all, which fits.
    for (int i = 0; i < 40; ++i)
        forty.push_back({"FILE" + std::to_string(i) + ".ZIP", "the file number " + std::to_string(i)});
    const int result = RunWithFileSizeLimit(800, [&forty] {
        RequestMap items = mapOf(forty);
        return CreateRequest(&items, aliasFor("2:2476/1"));
    });
    // 1 is success: the request and flow file stand while FILES.BBS keeps only its old line.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(read("in/FILES.BBS"), "OLD.ZIP was there\r\n");
    EXPECT_EQ(entries("out"), (std::vector<std::string>{"09ac0001.flo", "09ac0001.req"}));
}

TEST_F(CreateRequestTest, AFilesBbsThatAnotherWriterHoldsGetsNoEntriesAndTheRequestStands)
{
    m_dir.write("in/FILES.BBS", "OLD.ZIP was there\r\n");
    // flock locks belong to the open file description, so this lock conflicts with the writer's
    // own open in the same process.
    const int fd = open((m_dir / "in/FILES.BBS").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    RequestMap items = mapOf({{"NEW.ZIP", "new"}});
    EXPECT_NE(CreateRequest(&items, aliasFor("2:2476/1")), 0);
    // The lock is released only after CreateRequest has returned.
    close(fd);
    EXPECT_EQ(read("in/FILES.BBS"), "OLD.ZIP was there\r\n");
    EXPECT_EQ(read("out/09ac0001.req"), "NEW.ZIP\r\n");
}

TEST_F(CreateRequestTest, FilesThatCarryAPasswordAreNotForOthers)
{
    // The mailer, tosser or point program may run as another user of the
    // same group; everyone else must not read the passwords.
    struct Case {
        int mailer;
        const char* file;
    };
    const Case cases[] = {
        {CConfig::mailerBinkleyTerm, "out/09ac0001.req"},
        {CConfig::mailerCrossPoint, "out/REQUEST.DAT"},
        {CConfig::mailerCrossPoint, "out/REQUEST.BAK"},
        {CConfig::mailerFrontDoor, "net/1.msg"},
    };
    std::filesystem::create_directory(m_dir / "net");
    config.SetNetmailPath((m_dir.dir() + "net/").c_str());
    // Umask 022 would allow 0644, so finding 0640 shows the writer takes read access from others
    // itself.
    const mode_t savedUmask = umask(022);
    for (const Case& c : cases) {
        config.SetMailer(c.mailer);
        RequestMap items = mapOf({{"SECRET.ZIP", "", 0, "geheim", "AREA"}});
        ASSERT_NE(CreateRequest(&items, aliasFor("2:2476/1")), 0) << c.file;
        struct stat info {};
        ASSERT_EQ(stat((m_dir / c.file).c_str(), &info), 0) << c.file;
        EXPECT_EQ(info.st_mode & 0777, 0640u) << c.file;
    }
    // Checks the TIC files from all four runs, which each had an area.
    for (const std::string& tic : entries("in")) {
        if (tic == "FILES.BBS")
            continue;
        struct stat info {};
        ASSERT_EQ(stat((m_dir / "in" / tic).c_str(), &info), 0) << tic;
        EXPECT_EQ(info.st_mode & 0777, 0640u) << tic << ": a TIC file carries the TIC password";
    }
    umask(savedUmask);
}

// Points the directory of named system objects at the test's own.
class RuntimeDirectory {
public:
    explicit RuntimeDirectory(const TempDir& dir)
    {
        // Any existing value is saved, so the destructor can restore it or unset it if there was
        // none.
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            m_old = old;
        // The 1 overwrites an existing value.
        setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    }
    ~RuntimeDirectory()
    {
        if (m_old)
            setenv("XDG_RUNTIME_DIR", m_old->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }

private:
    std::optional<std::string> m_old;
};

TEST_F(CreateRequestTest, TheMailerIsWokenThroughItsNamedEvent)
{
    TempDir runtime;
    RuntimeDirectory objects(runtime);
    // The event exists before any request, so the wake-up has something to post to.
    INamedEventSem mailer("\\SEM32\\BINKD\\WAKEUP");
    config.SetSemaphoreType(CConfig::semTypeSystem);

    for (const char* setting : {"BINKD\\WAKEUP", "\\SEM32\\BINKD\\WAKEUP", "\\sem32\\binkd\\wakeup"}) {
        // Reset for each setting, so the wait sees only this round's wake-up.
        mailer.reset();
        config.SetSemaphore(setting);
        RequestMap items = mapOf({{"FILE.ZIP"}});
        EXPECT_NE(CreateRequest(&items, aliasFor("2:2476/1")), 0);
        // An immediate wait succeeds only if the event was already posted.
        EXPECT_TRUE(mailer.wait(INamedEventSem::immediate)) << setting;
    }

    // No event of that name exists; the request must still succeed.
    config.SetSemaphore("NOBODY\\LISTENS");
    RequestMap items = mapOf({{"FILE.ZIP"}});
    EXPECT_NE(CreateRequest(&items, aliasFor("2:2476/1")), 0) << "a mailer that is not running changes nothing";
}

}  // namespace
