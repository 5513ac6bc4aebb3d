#include "CreateRequest.h"

#include "IStringTable.h"
#include "OtherAccount.h"
#include "RequestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr unsigned long notWrittenText = 5092;
constexpr unsigned long refusedLinkText = 5110;
constexpr unsigned long secondNameText = 5124;

// A file, or a folder with everything in it, as the tests compare them:
// kind, mode, and content or link text.
std::string Described(const fs::path& path)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0)
        return "missing\n";
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", info.st_mode & 07777);
    if (S_ISLNK(info.st_mode))
        return "link " + fs::read_symlink(path).string() + "\n";
    if (S_ISREG(info.st_mode))
        return std::string("file ") + mode + " " + ReadFileBytes(path) + "\n";
    if (!S_ISDIR(info.st_mode))
        return std::string("other ") + mode + "\n";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string text = std::string("folder ") + mode + "\n";
    for (const std::string& name : names)
        text += name + ": " + Described(path / name);
    return text;
}

// The user keeps files and folders of the user's own in the home folder,
// and beside them a list folder and the outbound, which the user shares
// with the mailer's group. Any account of that group can rename what stands
// in those two, and move it from one into the other; root stands for the
// user.
class SharedOutboundTest : public RequestFixture {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_OTHER_ACCOUNT();
        fs::create_directories(home() / "store");
        fs::create_directories(home() / "fido");
        fs::create_directories(lists());
        fs::create_directories(outbound());
        ASSERT_EQ(chmod(home().c_str(), 0700), 0);
        ASSERT_EQ(chmod((home() / "store").c_str(), 0700), 0);
        ASSERT_TRUE(ShareWithOtherAccount(lists()));
        ASSERT_TRUE(ShareWithOtherAccount(outbound()));
        config.SetOutbound((outbound().string() + "/").c_str());
    }

    // The user's files as they are before each case, whatever an earlier
    // case did to them.
    void writeUsersFiles() const
    {
        WriteFileBytes(box(), "NEWFILES.ZIP Area list of the box\r\n");
        WriteFileBytes(home() / "secret", "password hunter2\n");
        fs::remove_all(home() / "fido" / "nodelist");
        fs::create_directory(home() / "fido" / "nodelist");
        WriteFileBytes(home() / "fido" / "nodelist" / "NODELIST.123", ";A nodelist\r\n");
        for (const fs::path& file : {box(), home() / "secret"})
            EXPECT_EQ(chmod(file.c_str(), 0600), 0);
    }

    // An empty outbound, shared as before.
    void emptyOutbound() const
    {
        fs::remove_all(outbound());
        fs::create_directory(outbound());
        ShareWithOtherAccount(outbound());
    }

    fs::path home() const { return m_dir / "home"; }
    fs::path lists() const { return home() / "lists"; }
    fs::path outbound() const { return home() / "outbound"; }
    fs::path box() const { return home() / "store" / "BOX.LST"; }
    // What of the user's is not shared.
    std::string usersOwn() const { return Described(home() / "store") + Described(home() / "fido"); }

    // The user's link in the list folder, which the other account then moves
    // to the name at.
    void moveUsersLink(const std::string& text, const fs::path& at) const
    {
        const fs::path link = lists() / at.filename();
        fs::create_symlink(text, link);
        MoveAsOtherAccount(link, at);
    }

    // A second name of the user's file, as any account may make where
    // fs.protected_hardlinks is 0.
    static void makeSecondName(const fs::path& file, const fs::path& at)
    {
        EXPECT_EQ(link(file.c_str(), at.c_str()), 0) << at << ": " << std::strerror(errno);
    }
};

// The user is told which name the request was not written to, and why: the
// reason's first part is a path that begins with the name at, the rest is
// the statement and the reason whyText.
void ExpectRefusal(const IString& reason, const fs::path& at, unsigned long whyText)
{
    const std::string text(reason, reason.length());
    const size_t pathEnd = text.find("\n\n");
    ASSERT_NE(pathEnd, std::string::npos) << text;
    EXPECT_EQ(text.substr(0, at.string().size()), at.string()) << text;
    const IString why = IStringTable::loadUserString(whyText);
    EXPECT_NE(why.length(), 0u) << "string " << whyText << " is in the resource library";
    const IString rest = IStringTable::loadUserString(notWrittenText) + "\n" + why;
    EXPECT_EQ(text.substr(pathEnd + 2), std::string(rest, rest.length()));
}

// The user's link or folder link in the list folder, moved to a name in the
// outbound that a request writes: the request with its password goes
// nowhere near the user's files, and the user learns why it was not written.
// The same for a second name of the user's file put at the request file's
// name.
TEST_F(SharedOutboundTest, NoRequestGoesIntoTheUsersFilesUnderANameOfTheOutbound)
{
    struct Case {
        const char* why;
        const char* remote;
        const char* name;  // in the outbound
        std::function<void(const fs::path& at)> put;
        unsigned long reason;
    };
    const Case cases[] = {
        {"the user's link with its full path, moved to the request file's name", "2:240/100", "00f00064.req",
         [&](const fs::path& at) { moveUsersLink(box().string(), at); }, refusedLinkText},
        {"the user's link relative to its folder, moved to the request file's name", "2:240/100",
         "00f00064.req", [&](const fs::path& at) { moveUsersLink("../store/BOX.LST", at); },
         refusedLinkText},
        {"the user's link to a folder, moved to the point folder's name", "2:240/100.10", "00f00064.pnt",
         [&](const fs::path& at) { moveUsersLink((home() / "fido" / "nodelist").string(), at); },
         refusedLinkText},
        {"a second name of the user's file at the request file's name", "2:240/100", "00f00064.req",
         [&](const fs::path& at) { makeSecondName(box(), at); }, secondNameText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        writeUsersFiles();
        emptyOutbound();
        const fs::path at = outbound() / c.name;
        c.put(at);
        const std::string before = usersOwn();
        const std::string planted = Described(at);
        RequestMap items = mapOf({{"FILE.ZIP", "", 0, "SECRETPW"}});
        IString reason;

        EXPECT_EQ(CreateRequest(&items, aliasFor(c.remote), &reason), 0);

        ExpectRefusal(reason, at, c.reason);
        EXPECT_EQ(items.numberOfElements(), 1u) << "the request is kept for another try";
        EXPECT_EQ(usersOwn(), before);
        EXPECT_EQ(Described(at), planted);
        EXPECT_EQ(entries("home/outbound"), std::vector<std::string>{c.name}) << "nothing else made";
    }
}

// The mailer is woken by a flag file in the outbound, which the writer
// makes and empties: put there, the user's link or a second name of the
// user's file leads no emptying into the user's file.
TEST_F(SharedOutboundTest, TheFlagFileEmptiesNoFileOfTheUsers)
{
    struct Case {
        const char* why;
        std::function<void(const fs::path& at)> put;
    };
    const Case cases[] = {
        {"the user's link, moved there from the list folder",
         [&](const fs::path& at) { moveUsersLink(box().string(), at); }},
        {"a second name of the user's file", [&](const fs::path& at) { makeSecondName(box(), at); }},
    };
    const fs::path flag = outbound() / "vesk.now";
    config.SetSemaphore(flag.c_str());
    config.SetSemaphoreType(CConfig::semTypeFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        writeUsersFiles();
        emptyOutbound();
        c.put(flag);
        const std::string before = usersOwn();
        RequestMap items = mapOf({{"FILE.ZIP", "", 0, "SECRETPW"}});

        CreateRequest(&items, aliasFor("2:240/100"));

        EXPECT_EQ(usersOwn(), before);
    }
}

// The outbound lies in a folder of the mailer's, which its group may write:
// a link that another account put at the name of a folder above the
// outbound leads the request nowhere, whether the outbound is still to be
// made or was there before.
TEST_F(SharedOutboundTest, ALinkAboveTheOutboundLeadsTheRequestNowhere)
{
    const fs::path spool = m_dir / "spool";
    const fs::path theirs = m_dir / "theirs";
    struct Case {
        const char* why;
        const char* outbound;  // below spool
        const char* remote;
        const char* link;      // in spool
        fs::path watched;      // where the link leads
        std::function<void()> put;
    };
    const Case cases[] = {
        {"an outbound still to be made, below the other account's link to the user's home", "new/out/",
         "2:240/100.10", "new", home(), [&] { LinkAsOtherAccount(home().string(), spool / "new"); }},
        {"an outbound whose folder above it the other account moved away and linked to a folder of its own",
         "ftn/out/", "2:240/100", "ftn", theirs,
         [&] {
             fs::create_directories(spool / "ftn" / "out");
             ShareWithOtherAccount(spool / "ftn");
             ShareWithOtherAccount(spool / "ftn" / "out");
             fs::create_directories(theirs / "out");
             ASSERT_EQ(chown(theirs.c_str(), foreignUser, foreignGroup), 0);
             ASSERT_EQ(chown((theirs / "out").c_str(), foreignUser, foreignGroup), 0);
             MoveAsOtherAccount(spool / "ftn", spool / "ftn.moved");
             LinkAsOtherAccount(theirs.string(), spool / "ftn");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        writeUsersFiles();
        fs::remove_all(spool);
        fs::remove_all(theirs);
        fs::create_directory(spool);
        ShareWithOtherAccount(spool);
        c.put();
        config.SetOutbound((spool.string() + "/" + c.outbound).c_str());
        const std::string before = Described(c.watched);
        RequestMap items = mapOf({{"FILE.ZIP", "", 0, "SECRETPW"}});
        IString reason;

        EXPECT_EQ(CreateRequest(&items, aliasFor(c.remote), &reason), 0);

        ExpectRefusal(reason, spool / c.link, refusedLinkText);
        EXPECT_EQ(items.numberOfElements(), 1u);
        EXPECT_EQ(Described(c.watched), before);
    }
}

// CrossPoint's request list in the outbound is rewritten whole, the old one
// kept as the backup: a second name of the user's secret file put at its
// name, or the user's link moved there, is neither rewritten nor copied into
// a list that the mailer's group may read.
TEST_F(SharedOutboundTest, CrossPointsListIsNotRewrittenFromAFileOfTheUsers)
{
    config.SetMailer(CConfig::mailerCrossPoint);
    const fs::path secret = home() / "secret";
    const fs::path list = outbound() / "REQUEST.DAT";
    struct Case {
        const char* why;
        std::function<void()> put;
        unsigned long reason;
    };
    const Case cases[] = {
        {"a second name of the user's file", [&] { makeSecondName(secret, list); }, secondNameText},
        {"the user's link, moved there from the list folder",
         [&] { moveUsersLink(secret.string(), list); }, refusedLinkText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        writeUsersFiles();
        emptyOutbound();
        c.put();
        const std::string before = Described(secret);
        const std::string planted = Described(list);
        RequestMap items = mapOf({{"FILE.ZIP", "", 0, "SECRETPW"}});
        IString reason;

        EXPECT_EQ(CreateRequest(&items, aliasFor("2:240/100"), &reason), 0);

        ExpectRefusal(reason, list, c.reason);
        EXPECT_EQ(Described(secret), before);
        EXPECT_EQ(Described(list), planted);
        for (const auto& entry : fs::directory_iterator(outbound())) {
            if (entry.path() == list)
                continue;
            EXPECT_FALSE(fs::equivalent(entry.path(), secret)) << entry.path() << " is another name of the secret";
            EXPECT_EQ(ReadFileBytes(entry.path()).find("hunter2"), std::string::npos) << entry.path();
        }
    }
}

}  // namespace
