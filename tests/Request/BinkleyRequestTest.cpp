#include "CreateRequest.h"

#include "AccountLinks.h"
#include "AclEntries.h"
#include "FileSizeLimit.h"
#include "ForeignLink.h"
#include "IStringTable.h"
#include "Netmail.h"
#include "PageBoundary.h"
#include "PlantedPipe.h"
#include "RequestFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

class BinkleyRequestTest : public RequestFixture {};

mode_t CurrentUmask()
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

TEST_F(BinkleyRequestTest, RequestAndFlowFilesStandWhereTheMailerLooks)
{
    struct Case {
        const char* why;
        const char* remote;
        const char* primary;
        const char* directory;  // below the temporary directory
        const char* baseName;
    };
    const Case cases[] = {
        {"a node of the own zone", "2:2476/1", "2:2476/100", "out/", "09ac0001"},
        {"a node of another zone", "1:105/42", "2:2476/100", "out.001/", "0069002a"},
        {"a point of another zone", "1:105/42.3", "2:2476/100", "out.001/0069002a.pnt/", "00000003"},
        {"a point of the own zone", "2:105/42.3", "2:2476/100", "out/0069002a.pnt/", "00000003"},
        {"zones above 9 in hexadecimal", "10:1/2", "2:2476/100", "out.00a/", "00010002"},
        {"large numbers", "2:65535/65535.65535", "2:2476/100", "out/ffffffff.pnt/", "0000ffff"},
    };
    for (const Case& c : cases) {
        setOwnAddresses({c.primary, c.remote});
        RequestMap items = mapOf({{"FILES.ZIP"}, {"SECRET.ZIP", "", 0, "geheim"}});
        ASSERT_NE(CreateRequest(&items, aliasFor(c.remote)), 0) << c.why;

        const std::string base = std::string(c.directory) + c.baseName;
        EXPECT_EQ(read(base + ".req"), "FILES.ZIP\r\nSECRET.ZIP !geheim\r\n") << c.why;
        EXPECT_TRUE(exists(base + ".flo")) << c.why;
        EXPECT_EQ(read(base + ".flo"), "") << c.why;
        struct stat info {};
        ASSERT_EQ(stat((m_dir / (base + ".req")).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0660 & ~CurrentUmask())
            << c.why << ": the mailer may run as another user of the group; the password is not for others";
        EXPECT_FALSE(exists(base + ".bsy")) << c.why << ": the busy flag is gone";
        const std::string top = std::string(c.directory).substr(0, std::string(c.directory).find('/'));
        std::vector<std::string> expected = {"VESK2.LOG", "in", "out"};
        if (top != "out")
            expected.push_back(top);
        EXPECT_EQ(entries(""), expected) << c.why << ": no other directory";
        std::filesystem::remove_all(m_dir / top);
        std::filesystem::create_directories(m_dir / "out");
    }
}

TEST_F(BinkleyRequestTest, TheFlowFileCarriesTheFlavour)
{
    struct Case {
        unsigned short attributes;
        unsigned short flags;
        const char* extension;
    };
    const Case cases[] = {
        {CNetmail::hold | CNetmail::crash, CNetmail::immediate, "hlo"},
        {CNetmail::crash, CNetmail::direct, "clo"},
        {0, CNetmail::immediate | CNetmail::direct, "clo"},
        {CNetmail::kill, CNetmail::direct, "dlo"},
        {CNetmail::kill | CNetmail::pvt, 0, "flo"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(m_dir / "out");
        std::filesystem::create_directory(m_dir / "out");
        CAlias alias = aliasFor("2:2476/1");
        alias.SetNetAttr(c.attributes).SetNetFlags(c.flags);
        RequestMap items = mapOf({{"FILE.ZIP"}});
        ASSERT_NE(CreateRequest(&items, alias), 0);
        EXPECT_EQ(entries("out"), (std::vector<std::string>{"09ac0001." + std::string(c.extension), "09ac0001.req"}));
    }
}

TEST_F(BinkleyRequestTest, ASecondRequestAppendsAndTheFlowFileKeepsItsContent)
{
    m_dir.write("out/09ac0001.req", "OLD.ZIP\r\n");
    m_dir.write("out/09ac0001.flo", "^/var/spool/outbound/attach.zip\r\n");
    RequestMap items = mapOf({{"NEW.ZIP"}});

    ASSERT_NE(CreateRequest(&items, aliasFor("2:2476/1")), 0);

    EXPECT_EQ(read("out/09ac0001.req"), "OLD.ZIP\r\nNEW.ZIP\r\n");
    EXPECT_EQ(read("out/09ac0001.flo"), "^/var/spool/outbound/attach.zip\r\n");
}

TEST_F(BinkleyRequestTest, AnotherProgramsLineWithoutALineEndStaysARequestOfItsOwn)
{
    // Another program left its request for FILE without a line end; ours for
    // FILE.ZIP must not complete it into ours. Only where a kill stops one of
    // our writes, at a page boundary of the file, is such a line our own cut.
    struct Case {
        const char* why;
        std::string present;
        std::string expected;
    };
    const std::string cut = EndingAtAPageBoundary("OTHER.ZIP\r\nFILE");
    const Case cases[] = {
        {"another program's line", "OTHER.ZIP\r\nFILE", "OTHER.ZIP\r\nFILE\r\nFILE.ZIP !PW\r\n"},
        {"our line cut by a kill", cut, cut.substr(0, cut.size() - 4) + "FILE.ZIP !PW\r\n"},
    };
    for (const Case& c : cases) {
        m_dir.write("out/09ac0001.req", c.present);
        RequestMap items = mapOf({{"FILE.ZIP", "", 0, "PW"}});
        ASSERT_NE(CreateRequest(&items, aliasFor("2:2476/1")), 0) << c.why;
        EXPECT_EQ(read("out/09ac0001.req"), c.expected) << c.why;
    }
}

TEST_F(BinkleyRequestTest, FilesAndDirectoriesInOtherLetterCaseAreUsedNotDoubled)
{
    // Left by a DOS or OS/2 mailer, which wrote the names in upper case.
    setOwnAddresses({"2:2476/100"});
    std::filesystem::create_directories(m_dir / "OUT.001" / "0069002A.PNT");
    m_dir.write("OUT.001/0069002A.PNT/00000003.REQ", "OLD.ZIP\r\n");
    m_dir.write("OUT.001/0069002A.PNT/00000003.FLO", "");
    std::filesystem::create_directories(m_dir / "OUT");
    config.SetOutbound((m_dir.dir() + "OUT/").c_str());
    RequestMap items = mapOf({{"NEW.ZIP"}});

    ASSERT_NE(CreateRequest(&items, aliasFor("1:105/42.3")), 0);

    EXPECT_EQ(entries("OUT.001"), std::vector<std::string>{"0069002A.PNT"});
    EXPECT_EQ(entries("OUT.001/0069002A.PNT"), (std::vector<std::string>{"00000003.FLO", "00000003.REQ"}));
    EXPECT_EQ(read("OUT.001/0069002A.PNT/00000003.REQ"), "OLD.ZIP\r\nNEW.ZIP\r\n");
    EXPECT_FALSE(exists("OUT.001/0069002a.pnt")) << "no second directory in lower case";
}

TEST_F(BinkleyRequestTest, AnEmptyMapStillLeavesARequestAndAFlowFile)
{
    RequestMap items;
    ASSERT_NE(CreateRequest(&items, aliasFor("2:2476/1")), 0);
    EXPECT_EQ(entries("out"), (std::vector<std::string>{"09ac0001.flo", "09ac0001.req"}));
    EXPECT_EQ(read("out/09ac0001.req"), "");
}

TEST_F(BinkleyRequestTest, TheSecureOutboundServesAliasesThatAskForIt)
{
    std::filesystem::create_directory(m_dir / "secout");
    config.SetSecureOutbound((m_dir.dir() + "secout/").c_str());
    CAlias alias = aliasFor("2:2476/1");
    alias.SetFlags(CAlias::useSecOutbound);
    RequestMap items = mapOf({{"FILE.ZIP"}});

    ASSERT_NE(CreateRequest(&items, alias), 0);

    EXPECT_EQ(read("secout/09ac0001.req"), "FILE.ZIP\r\n");
    EXPECT_EQ(entries("out"), std::vector<std::string>{});
}

TEST_F(BinkleyRequestTest, AnOutboundThatCannotBeMadeFailsBeforeAnyItem)
{
    m_dir.write("blocked", "a file where the point directory would go");
    config.SetOutbound((m_dir.dir() + "blocked/").c_str());
    RequestMap items = mapOf({{"FILE.ZIP"}});
    EXPECT_EQ(CreateRequest(&items, aliasFor("2:2476/1.5")), 0);
    EXPECT_EQ(items.numberOfElements(), 1u);
    EXPECT_EQ(logLines().size(), 6u) << "the header only";
}

TEST_F(BinkleyRequestTest, RequestLinesThatDoNotReachTheDiskFailTheRequest)
{
    // A full disk: the request file takes no more lines. Reported as written,
    // the request would leave the map while the mailer never sees it.
    const std::string present(300, 'x');
    for (const int mailer : {2, 4}) {
        config.SetMailer(mailer);
        m_dir.write("out/09ac0001.req", present);
        const int itemsLeft = RunWithFileSizeLimit(310, [] {
            RequestMap items = mapOf({{"FILE.ZIP"}, {"OTHER.ZIP"}});
            return CreateRequest(&items, aliasFor("2:2476/1")) != 0 ? -2 : static_cast<int>(items.numberOfElements());
        });

        EXPECT_EQ(itemsLeft, 2) << "mailer type " << mailer << ": failed, the map as it was";
        EXPECT_EQ(read("out/09ac0001.req"), present) << "mailer type " << mailer;
        EXPECT_FALSE(exists("out/09ac0001.flo")) << "no flow file for a request the mailer cannot read";
    }
}

TEST_F(BinkleyRequestTest, SomethingElseThanAFileAtTheRequestFileNameFailsTheRequest)
{
    // Whoever may write into the outbound can plant a link to a file of the
    // user's at the node's request file name: the lines with their passwords
    // would go into that file. A pipe would pass them to whoever reads it.
    struct Case {
        const char* why;
        bool foreignLink;
        void (*plant)(const TempDir& dir);
    };
    const Case cases[] = {
        {"a pipe", false, [](const TempDir& dir) { mkfifo((dir / "out" / "09ac0001.req").c_str(), 0666); }},
        {"another account's link to a file of the user's", true, [](const TempDir& dir) {
             EXPECT_TRUE(ShareWithForeignGroup(dir / "out"));
             EXPECT_TRUE(MakeForeignLink(dir / "victim", dir / "out" / "09ac0001.req"));
         }},
    };
    for (const Case& c : cases) {
        if (c.foreignLink)
            SKIP_WITHOUT_FOREIGN_LINKS();
        for (const int mailer : {2, 4}) {
            m_dir.write("victim", "PRIVATE\r\n");
            chmod((m_dir / "victim").c_str(), 0600);
            c.plant(m_dir);
            config.SetMailer(mailer);
            RequestMap items = mapOf({{"SECRET.ZIP", "", 0, "geheim"}});

            EXPECT_EQ(CreateRequest(&items, aliasFor("2:2476/1")), 0) << c.why << ", mailer type " << mailer;

            EXPECT_EQ(items.numberOfElements(), 1u) << c.why;
            EXPECT_EQ(read("victim"), "PRIVATE\r\n") << c.why;
            struct stat info {};
            ASSERT_EQ(stat((m_dir / "victim").c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, 0600u) << c.why;
            EXPECT_EQ(entries("out"), std::vector<std::string>{"09ac0001.req"}) << c.why << ": nothing else made";
            std::filesystem::remove_all(m_dir / "out");
            std::filesystem::create_directory(m_dir / "out");
        }
    }
}

TEST_F(BinkleyRequestTest, SomethingElseThanAFileAtTheFlowFileNameFailsTheRequestCleanly)
{
    // Another account of the mailer's group can plant a pipe at the node's
    // flow file name, or a link: an open of the pipe would wait for ever with
    // the request lines and the busy flag in place. The request fails, takes
    // its lines back and gives the busy flag up; what the link leads to stays
    // as it was.
    struct Case {
        const char* why;
        const char* present;  // the request file before, null: none
        void (*plant)(const TempDir& dir, std::unique_ptr<PlantedPipe>& pipe);
    };
    const Case cases[] = {
        {"a pipe", nullptr,
         [](const TempDir& dir, std::unique_ptr<PlantedPipe>& pipe) {
             pipe = std::make_unique<PlantedPipe>(dir / "out" / "09ac0001.flo");
         }},
        {"a pipe, beside lines requested before", "OLD.ZIP\r\n",
         [](const TempDir& dir, std::unique_ptr<PlantedPipe>& pipe) {
             pipe = std::make_unique<PlantedPipe>(dir / "out" / "09ac0001.flo");
         }},
        {"a link to a pipe", nullptr,
         [](const TempDir& dir, std::unique_ptr<PlantedPipe>& pipe) {
             pipe = std::make_unique<PlantedPipe>(dir / "elsewhere");
             std::filesystem::create_symlink(dir / "elsewhere", dir / "out" / "09ac0001.flo");
         }},
        {"another account's link to a file of the user's", nullptr,
         [](const TempDir& dir, std::unique_ptr<PlantedPipe>&) {
             dir.write("elsewhere", "PRIVATE\r\n");
             EXPECT_TRUE(ShareWithForeignGroup(dir / "out"));
             EXPECT_TRUE(MakeForeignLink(dir / "elsewhere", dir / "out" / "09ac0001.flo"));
         }},
    };
    for (const Case& c : cases) {
        // The last case, after the pipes.
        if (&c == &cases[std::size(cases) - 1])
            SKIP_WITHOUT_FOREIGN_LINKS();
        std::unique_ptr<PlantedPipe> pipe;
        if (c.present)
            m_dir.write("out/09ac0001.req", c.present);
        c.plant(m_dir, pipe);
        RequestMap items = mapOf({{"SECRET.ZIP", "", 0, "geheim"}});

        EXPECT_EQ(CreateRequest(&items, aliasFor("2:2476/1")), 0) << c.why;

        if (pipe) {
            EXPECT_FALSE(pipe->waited()) << c.why << ": the request waited at the pipe";
        }
        EXPECT_EQ(items.numberOfElements(), 1u) << c.why;
        EXPECT_FALSE(exists("out/09ac0001.bsy")) << c.why;
        if (c.present)
            EXPECT_EQ(read("out/09ac0001.req"), c.present) << c.why;
        else
            EXPECT_FALSE(exists("out/09ac0001.req")) << c.why;
        if (!pipe) {
            EXPECT_EQ(read("elsewhere"), "PRIVATE\r\n") << c.why;
        }
        pipe.reset();
        std::filesystem::remove_all(m_dir / "out");
        std::filesystem::remove(m_dir / "elsewhere");
        std::filesystem::create_directory(m_dir / "out");
    }
}

TEST_F(BinkleyRequestTest, ALinkedPointOrZoneDirectoryTakesNothingOfTheRequest)
{
    // A point directory of the outbound, or a zone's outbound beside it, that
    // another account made a link to a folder of its own: the request file
    // with its password and the flow file would land where the mailer never
    // looks. The request fails and nothing is written behind the link.
    SKIP_WITHOUT_FOREIGN_LINKS();
    setOwnAddresses({"2:2476/100"});
    struct Case {
        const char* why;
        const char* remote;
        const char* link;  // below the temporary directory
    };
    const Case cases[] = {
        {"a point directory", "2:2476/1.10", "out/09ac0001.pnt"},
        {"a point directory in other letter case", "2:2476/1.10", "out/09AC0001.PNT"},
        {"a zone's outbound", "1:105/42", "out.001"},
        {"a zone's outbound above a point", "1:105/42.3", "out.001"},
    };
    ASSERT_TRUE(ShareWithForeignGroup(m_dir.path()));
    for (const Case& c : cases) {
        std::filesystem::create_directory(m_dir / "elsewhere");
        ASSERT_TRUE(ShareWithForeignGroup(m_dir / "out"));
        ASSERT_TRUE(MakeForeignLink(m_dir / "elsewhere", m_dir / c.link));
        RequestMap items = mapOf({{"SECRET.ZIP", "", 0, "geheim"}});

        EXPECT_EQ(CreateRequest(&items, aliasFor(c.remote)), 0) << c.why;

        EXPECT_EQ(items.numberOfElements(), 1u) << c.why;
        EXPECT_EQ(entries("elsewhere"), std::vector<std::string>{}) << c.why;
        EXPECT_TRUE(std::filesystem::is_symlink(m_dir / c.link)) << c.why;
        std::filesystem::remove(m_dir / c.link);
        std::filesystem::remove_all(m_dir / "elsewhere");
        std::filesystem::remove_all(m_dir / "out");
        std::filesystem::create_directory(m_dir / "out");
    }
    EXPECT_EQ(entries(""), (std::vector<std::string>{"VESK2.LOG", "in", "out"}));
}

// The outbound is shared with the mailer and the accounts of its group. A
// link of the user's (or root's) there leads the request where it points; a
// link that another account put at the outbound's name, a point folder's or
// the request file's takes nothing of the request, which fails, also when
// that account owns the folder the link stands in.
TEST_F(BinkleyRequestTest, ARequestGoesThroughALinkOnlyWhenTheUserCouldHaveMadeIt)
{
    const struct {
        const char* why;
        const char* remote;
        const char* link;     // below the temporary directory
        const char* written;  // the request file below elsewhere/ when the link is followed
    } places[] = {
        {"the outbound's own name", "2:2476/1", "out", "09ac0001.req"},
        {"a point folder", "2:2476/1.10", "out/09ac0001.pnt", "0000000a.req"},
        {"the request file", "2:2476/1", "out/09ac0001.req", "victim"},
        {"the request file in a point folder", "2:2476/1.10", "out/09ac0001.pnt/0000000a.req", "victim"},
    };
    for (const auto& place : places) {
        for (const LinkOwners& owners : LinkOwnerCases()) {
            SCOPED_TRACE(std::string(place.why) + ", " + owners.why);
            std::filesystem::remove_all(m_dir / "out");
            std::filesystem::remove_all(m_dir / "elsewhere");
            std::filesystem::create_directories((m_dir / place.link).parent_path());
            std::filesystem::create_directories(m_dir / "elsewhere");
            m_dir.write("elsewhere/victim", "OLD.ZIP\r\n");
            const bool toFile = std::string(place.written) == "victim";
            const std::filesystem::path target = toFile ? m_dir / "elsewhere" / "victim" : m_dir / "elsewhere";
            ASSERT_TRUE(PlantLink(owners, target, m_dir / place.link));
            RequestMap items = mapOf({{"FILES.ZIP"}});

            EXPECT_EQ(CreateRequest(&items, aliasFor(place.remote)) != 0, owners.followed);

            EXPECT_TRUE(std::filesystem::is_symlink(m_dir / place.link));
            EXPECT_EQ(items.isEmpty(), owners.followed);
            if (owners.followed) {
                EXPECT_EQ(read(std::string("elsewhere/") + place.written),
                          (toFile ? "OLD.ZIP\r\n" : "") + std::string("FILES.ZIP\r\n"));
            } else {
                EXPECT_EQ(entries("elsewhere"), std::vector<std::string>{"victim"});
                EXPECT_EQ(read("elsewhere/victim"), "OLD.ZIP\r\n");
            }
        }
    }
    if (const std::string leftOut = LinkOwnerCasesLeftOut(); !leftOut.empty())
        GTEST_SKIP() << leftOut;
}

TEST_F(BinkleyRequestTest, APointFolderThatAnotherAccountMadeLeadsNoRequestIntoTheUsersFiles)
{
    // Another account of the mailer's group makes the point folder before
    // the user needs it, open to all, and puts its link at the request
    // file's name: the request with its password would reach the user's file.
    SKIP_WITHOUT_FOREIGN_LINKS();
    setOwnAddresses({"2:2476/100"});
    const std::filesystem::path point = m_dir / "out" / "00f00064.pnt";
    std::filesystem::create_directory(point);
    ASSERT_EQ(chown(point.c_str(), foreignUser, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(chmod(point.c_str(), 02777), 0);
    m_dir.write("profile", "export PATH\n");
    ASSERT_EQ(chmod((m_dir / "profile").c_str(), 0644), 0);
    ASSERT_TRUE(MakeForeignLink(m_dir / "profile", point / "0000000a.req"));
    RequestMap items = mapOf({{"FILES.ZIP", "", 0, "SECRETPW"}});

    EXPECT_EQ(CreateRequest(&items, aliasFor("2:240/100.10")), 0);

    EXPECT_EQ(read("profile"), "export PATH\n");
    struct stat info {};
    ASSERT_EQ(stat((m_dir / "profile").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    EXPECT_TRUE(std::filesystem::is_symlink(point / "0000000a.req"));
    EXPECT_EQ(items.numberOfElements(), 1u) << "the request is kept for another try";
}

TEST_F(BinkleyRequestTest, APasswordGoesOnlyIntoARequestFileThatOthersCannotRead)
{
    // A request file that an older version or another program left open to
    // everyone: one of ours loses what it gave others; into another's, whose
    // mode we cannot change, a password is not written.
    // The refusal says why.
    constexpr unsigned long readableByAllText = 5127;
    struct Case {
        const char* why;
        uid_t owner;
        const char* password;
        bool written;
        mode_t mode;
    };
    const Case cases[] = {
        {"ours", geteuid(), "geheim", true, 0640},
        {"another's", 65534, "geheim", false, 0644},
        {"another's, no password", 65534, "", true, 0644},
    };
    const mode_t savedUmask = umask(022);
    for (const Case& c : cases) {
        if (c.owner != geteuid() && geteuid() != 0)
            continue;  // only the superuser can give a file away
        m_dir.write("out/09ac0001.req", "OLD.ZIP\r\n");
        chmod((m_dir / "out/09ac0001.req").c_str(), 0644);
        ASSERT_EQ(chown((m_dir / "out/09ac0001.req").c_str(), c.owner, static_cast<gid_t>(-1)), 0);
        RequestMap items = mapOf({{"NEW.ZIP", "", 0, c.password}});
        IString reason;

        EXPECT_EQ(CreateRequest(&items, aliasFor("2:2476/1"), &reason) != 0, c.written) << c.why;

        if (!c.written) {
            EXPECT_EQ(reason, m_dir.dir().c_str() + IString("out/09ac0001.req\n\n")
                                  + IStringTable::loadUserString(5092) + "\n"
                                  + IStringTable::loadUserString(readableByAllText));
        }
        const std::string line = std::string("NEW.ZIP") + (*c.password ? " !" : "") + c.password + "\r\n";
        EXPECT_EQ(read("out/09ac0001.req"), "OLD.ZIP\r\n" + (c.written ? line : "")) << c.why;
        struct stat info {};
        ASSERT_EQ(stat((m_dir / "out/09ac0001.req").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.mode) << c.why;
        EXPECT_EQ(exists("out/09ac0001.flo"), c.written) << c.why;
        std::filesystem::remove_all(m_dir / "out");
        std::filesystem::create_directory(m_dir / "out");
    }
    umask(savedUmask);
    if (geteuid() != 0)
        GTEST_SKIP() << "another account's request file was not tested: only root can give a file away";
}

// In an outbound that every account may write, a request file that another
// account made first is that account's to read, whatever its mode or an
// entry of its ACL lets us do (root, which runs this, may write it anyway):
// the request with its password does not go into it, and the refusal says
// why.
TEST_F(BinkleyRequestTest, NoRequestGoesIntoAnotherAccountsFileInAnOutboundThatAllMayWrite)
{
    SKIP_WITHOUT_FOREIGN_LINKS();
    constexpr unsigned long othersFileText = 5126;
    for (const mode_t outboundMode : {01777, 0777}) {
        SCOPED_TRACE(outboundMode);
        const std::filesystem::path request = m_dir / "out" / "09ac0001.req";
        m_dir.write("out/09ac0001.req", "");
        ASSERT_EQ(chown(request.c_str(), foreignUser, foreignGroup), 0);
        ASSERT_EQ(chmod(request.c_str(), 0600), 0);
        ASSERT_EQ(chmod((m_dir / "out").c_str(), outboundMode), 0);
        RequestMap items = mapOf({{"SECRET.ZIP", "", 0, "geheim"}});
        IString reason;

        EXPECT_EQ(CreateRequest(&items, aliasFor("2:2476/1"), &reason), 0);

        EXPECT_EQ(read("out/09ac0001.req"), "");
        EXPECT_NE(reason.indexOf(IStringTable::loadUserString(othersFileText)), 0u) << reason;
        EXPECT_EQ(items.numberOfElements(), 1u);
        std::filesystem::remove_all(m_dir / "out");
        std::filesystem::create_directory(m_dir / "out");
    }
}

// Where Linux's fs.protected_hardlinks is off, as the kernel has it by
// default, any account may give the user's own link a second name in a
// sticky outbound: a link the user made elsewhere, for another purpose, that
// leads to a file of the user's. Such a link is not followed.
TEST_F(BinkleyRequestTest, ALinkWithASecondNameInAStickyOutboundIsNotFollowed)
{
    m_dir.write("secret", "password hunter2\n");
    std::filesystem::create_symlink(m_dir / "secret", m_dir / "dotlink");
    ASSERT_EQ(chmod((m_dir / "out").c_str(), 01777), 0);
    ASSERT_EQ(linkat(AT_FDCWD, (m_dir / "dotlink").c_str(), AT_FDCWD, (m_dir / "out" / "09ac0001.req").c_str(), 0),
              0)
        << strerror(errno);
    RequestMap items = mapOf({{"FILES.ZIP", "", 0, "geheim"}});

    EXPECT_EQ(CreateRequest(&items, aliasFor("2:2476/1")), 0);

    EXPECT_EQ(read("secret"), "password hunter2\n");
    EXPECT_TRUE(std::filesystem::is_symlink(m_dir / "out" / "09ac0001.req"));
}

// A zone's outbound that the request makes beside the outbound takes the
// default ACL of the folder it is made in, which may share it with another
// account; it is judged as it turns out, not as it was asked for.
TEST_F(BinkleyRequestTest, AZoneOutboundMadeForARequestIsJudgedWithTheEntriesItInherits)
{
    if (!AclsWork())
        GTEST_SKIP() << withoutAcls;
    ASSERT_TRUE(SetFacl({"-d", "-m", "u:" + std::to_string(foreignUser) + ":rwx"}, m_dir.path()));
    RequestMap first = mapOf({{"FIRST.ZIP"}});
    ASSERT_EQ(CreateRequest(&first, aliasFor("1:105/42")), 1);
    m_dir.write("secret", "password hunter2\n");
    // Any account that the entry names may put a link at the request file's
    // name; the user's own link stands for it.
    std::filesystem::remove(m_dir / "out.001" / "0069002a.req");
    std::filesystem::create_symlink(m_dir / "secret", m_dir / "out.001" / "0069002a.req");
    RequestMap second = mapOf({{"SECOND.ZIP", "", 0, "geheim"}});

    EXPECT_EQ(CreateRequest(&second, aliasFor("1:105/42")), 0);

    EXPECT_EQ(read("secret"), "password hunter2\n");
}

// On a system without private groups the users share a primary group. A
// folder that group may write is shared with every account in it, although
// it is the group the user's files get.
TEST_F(BinkleyRequestTest, AFolderOfTheUsersPrimaryGroupIsSharedWhenTheGroupHoldsAnotherAccount)
{
    SKIP_WITHOUT_FOREIGN_LINKS();
    struct ProcessGroup {
        explicit ProcessGroup(gid_t group) : previous(getegid()) { taken = setegid(group) == 0; }
        ~ProcessGroup() { EXPECT_EQ(setegid(previous), 0); }
        gid_t previous;
        bool taken;
    };
    m_dir.write("secret", "password hunter2\n");
    ASSERT_EQ(chown((m_dir / "out").c_str(), geteuid(), foreignGroup), 0);
    ASSERT_EQ(chmod((m_dir / "out").c_str(), 02775), 0);
    std::filesystem::create_symlink(m_dir / "secret", m_dir / "out" / "09ac0001.req");
    const ProcessGroup group(foreignGroup);
    ASSERT_TRUE(group.taken) << strerror(errno);
    RequestMap items = mapOf({{"FILES.ZIP", "", 0, "geheim"}});

    EXPECT_EQ(CreateRequest(&items, aliasFor("2:2476/1")), 0);

    EXPECT_EQ(read("secret"), "password hunter2\n");
}

TEST_F(BinkleyRequestTest, TheBusyFlagOfAMailerKeepsTheRequestOutUntilItIsStale)
{
    // A mailer sending the node's files holds its busy flag; one left by a
    // mailer that died twelve hours ago and more keeps no one out.
    struct Case {
        const char* why;
        std::chrono::hours age;
        bool written;
    };
    const Case cases[] = {
        {"a mailer at work", std::chrono::hours(0), false},
        {"left eleven hours ago", std::chrono::hours(11), false},
        {"left thirteen hours ago", std::chrono::hours(13), true},
    };
    for (const Case& c : cases) {
        m_dir.write("out/09ac0001.req", "OLD.ZIP\r\n");
        m_dir.write("out/09ac0001.bsy", "");
        std::filesystem::last_write_time(m_dir / "out/09ac0001.bsy",
                                         std::filesystem::file_time_type::clock::now() - c.age);
        RequestMap items = mapOf({{"NEW.ZIP"}});
        IString reason;

        EXPECT_EQ(CreateRequest(&items, aliasFor("2:2476/1"), &reason) != 0, c.written) << c.why;

        if (c.written) {
            EXPECT_EQ(read("out/09ac0001.req"), "OLD.ZIP\r\nNEW.ZIP\r\n") << c.why;
            EXPECT_FALSE(exists("out/09ac0001.bsy")) << c.why << ": taken over and given up";
        } else {
            EXPECT_EQ(reason, IStringTable::loadUserString(5106)) << c.why;
            EXPECT_EQ(read("out/09ac0001.req"), "OLD.ZIP\r\n") << c.why;
            EXPECT_FALSE(exists("out/09ac0001.flo")) << c.why;
            EXPECT_TRUE(exists("out/09ac0001.bsy")) << c.why << ": the mailer's flag stays";
        }
        std::filesystem::remove_all(m_dir / "out");
        std::filesystem::create_directory(m_dir / "out");
    }
}

TEST_F(BinkleyRequestTest, AFailedRequestGivesTheBusyFlagUp)
{
    for (const int mailer : {2, 4}) {
        config.SetMailer(mailer);
        m_dir.write("out/09ac0001.req", std::string(300, 'x'));
        const int result = RunWithFileSizeLimit(310, [] {
            RequestMap items = mapOf({{"FILE.ZIP"}, {"OTHER.ZIP"}});
            return CreateRequest(&items, aliasFor("2:2476/1"));
        });
        EXPECT_EQ(result, 0) << "mailer type " << mailer;
        EXPECT_FALSE(exists("out/09ac0001.bsy")) << "mailer type " << mailer;
    }
}

}  // namespace
