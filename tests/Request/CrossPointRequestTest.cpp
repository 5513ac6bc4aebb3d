/*
 * Tests for CCrossPointRequest, which writes REQUEST.DAT as CRLF blocks of an address line, item
 * lines and an empty line. Create rewrites the list with the alias's block moved last and its
 * items merged, and keeps the old list as REQUEST.BAK. It holds an exclusive flock on the list
 * until the new one is in place. Failed writes, refused items, a held lock, a log that cannot
 * grow, repeated requests and two programs at once are checked against the files left behind.
 */
#include "CrossPointRequest.h"

#include "CreateRequest.h"
#include "FileSizeLimit.h"
#include "ForkedChild.h"
#include "RequestFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

class CrossPointRequest : public RequestFixture {
protected:
    // With this mailer setting CreateRequest writes REQUEST.DAT, as
    // CreateRequestWritesTheListForCrossPoint checks.
    CrossPointRequest() { config.SetMailer(8); }

    // Returns Create's result: 1 when the list was written and 0 when it was not, in these tests.
    // The alias defaults to 2:240/100, the first block of oldList.
    static int run(const std::vector<Item>& items, const CAlias& alias = aliasFor("2:240/100"))
    {
        RequestMap map = mapOf(items);
        return CCrossPointRequest().Create(&map, alias);
    }
};

// Two blocks: 2:240/100 with A.ZIP, then 2:241/5 with B.ZIP.
const std::string oldList = "2:240/100\r\nA.ZIP\r\n\r\n2:241/5\r\nB.ZIP\r\n\r\n";

TEST_F(CrossPointRequest, WithoutAListStartsOneWithTheAliasBlock)
{
    // An item's fourth field is its password, written after a slash: B.ZIP/secret.
    ASSERT_EQ(run({{"A.ZIP"}, {"B.ZIP", "", 0, "secret"}}), 1);
    EXPECT_EQ(read("out/REQUEST.DAT"), "2:240/100\r\nA.ZIP\r\nB.ZIP/secret\r\n\r\n");
    EXPECT_EQ(entries("out"), std::vector<std::string>{"REQUEST.DAT"}) << "no backup of a list that was not there";
}

TEST_F(CrossPointRequest, AppendsToTheAliasBlockBehindTheOthersAndKeepsTheOldListAsBackup)
{
    m_dir.write("out/REQUEST.DAT", oldList);
    m_dir.write("out/REQUEST.BAK", "older");
    ASSERT_EQ(run({{"C.ZIP"}}), 1);
    // The alias block moves behind 2:241/5 and keeps A.ZIP before the new C.ZIP. The old backup is
    // replaced by the old list.
    EXPECT_EQ(read("out/REQUEST.DAT"), "2:241/5\r\nB.ZIP\r\n\r\n2:240/100\r\nA.ZIP\r\nC.ZIP\r\n\r\n");
    EXPECT_EQ(read("out/REQUEST.BAK"), oldList);
    EXPECT_EQ(entries("out"), (std::vector<std::string>{"REQUEST.BAK", "REQUEST.DAT"}));
}

TEST_F(CrossPointRequest, MergesOldBlocksOfTheAlias)
{
    m_dir.write("out/REQUEST.DAT", oldList + "2:240/100\r\nD.ZIP\r\n\r\n");
    ASSERT_EQ(run({{"E.ZIP"}}), 1);
    // Both 2:240/100 blocks join into one. The second block's address line stays as a line inside
    // it, followed by D.ZIP and then the new E.ZIP.
    EXPECT_EQ(read("out/REQUEST.DAT"),
              "2:241/5\r\nB.ZIP\r\n\r\n2:240/100\r\nA.ZIP\r\n2:240/100\r\nD.ZIP\r\nE.ZIP\r\n\r\n");
}

TEST_F(CrossPointRequest, UsesTheSecureOutboundAndAListInLowerCase)
{
    std::filesystem::create_directory(m_dir / "secure");
    config.SetSecureOutbound((m_dir.dir() + "secure/").c_str());
    m_dir.write("secure/request.dat", "2:241/5\r\nB.ZIP\r\n\r\n");
    CAlias alias = aliasFor("2:240/100");
    // With useSecOutbound the list lives in the secure outbound. The lower-case list name is kept,
    // while the backup is named REQUEST.BAK.
    alias.SetFlags(CAlias::useSecOutbound);
    ASSERT_EQ(run({{"A.ZIP"}}, alias), 1);
    EXPECT_EQ(read("secure/request.dat"), "2:241/5\r\nB.ZIP\r\n\r\n2:240/100\r\nA.ZIP\r\n\r\n");
    EXPECT_EQ(read("secure/REQUEST.BAK"), "2:241/5\r\nB.ZIP\r\n\r\n");
    EXPECT_TRUE(entries("out").empty());
}

TEST_F(CrossPointRequest, FailedWriteLeavesListAndBackupAsTheyWere)
{
    // Over 3000 bytes, so writing the new list fails at the 2048-byte limit.
    const std::string big = oldList + "2:242/1\r\n" + std::string(3000, 'X') + "\r\n\r\n";
    m_dir.write("out/REQUEST.DAT", big);
    m_dir.write("out/REQUEST.BAK", "older");
    // The new list outgrows what the disk takes.
    const int result = RunWithFileSizeLimit(2048, [] { return run({{"C.ZIP"}}); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(read("out/REQUEST.DAT"), big);
    EXPECT_EQ(read("out/REQUEST.BAK"), "older");
    EXPECT_EQ(entries("out"), (std::vector<std::string>{"REQUEST.BAK", "REQUEST.DAT"})) << "no temporary file left";
}

TEST_F(CrossPointRequest, ALogThatRefusesTheLinesLeavesTheRequestInPlace)
{
    // The log may not grow, the list fits: the log keeps none of the
    // request's lines, and the list and backup are those of a written request.
    const std::string log = "  " + std::string(300, '-') + "\r\n";
    struct Case {
        const char* why;
        const char* list;    // null: none
        const char* backup;  // null: none
        const char* expectedBackup;  // null: none
    } cases[] = {
        {"a list and a backup", "2:241/5\r\nB.ZIP\r\n\r\n", "older", "2:241/5\r\nB.ZIP\r\n\r\n"},
        {"a list without a backup", "2:241/5\r\nB.ZIP\r\n\r\n", nullptr, "2:241/5\r\nB.ZIP\r\n\r\n"},
        {"a backup without a list", nullptr, "older", nullptr},
        {"neither", nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(m_dir / "out");
        std::filesystem::create_directory(m_dir / "out");
        m_dir.write("VESK2.LOG", log);
        if (c.backup)
            m_dir.write("out/REQUEST.BAK", c.backup);
        if (c.list)
            m_dir.write("out/REQUEST.DAT", c.list);
        // The limit equals the log's size (2 + 300 + 2 = 304 bytes), so any added log line fails.
        // The list, at most 18 + 20 = 38 bytes, still fits.
        const int result = RunWithFileSizeLimit(long(log.size()), [] { return run({{"C.ZIP"}}); });
        EXPECT_EQ(result, 1) << c.why;
        EXPECT_EQ(read("out/REQUEST.DAT"), std::string(c.list ? c.list : "") + "2:240/100\r\nC.ZIP\r\n\r\n")
            << c.why;
        // Only an old list yields a backup. In the backup-without-a-list case the old REQUEST.BAK
        // is gone afterwards.
        std::vector<std::string> files = {"REQUEST.DAT"};
        if (c.expectedBackup) {
            EXPECT_EQ(read("out/REQUEST.BAK"), c.expectedBackup) << c.why;
            files.insert(files.begin(), "REQUEST.BAK");
        }
        EXPECT_EQ(entries("out"), files) << c.why << ": no other file, no temporary one";
        EXPECT_EQ(read("VESK2.LOG"), log) << c.why;
    }
}

TEST_F(CrossPointRequest, RefusedItemLeavesTheListAsItWas)
{
    m_dir.write("out/REQUEST.DAT", oldList);
    // The second item's CR LF would put a line of its own and a 2:1/1 block into the list. It is
    // refused, Create returns 0, and A.ZIP is not written either.
    EXPECT_EQ(run({{"A.ZIP"}, {"B\r\n2:1/1\r\nC.ZIP"}}), 0);
    EXPECT_EQ(read("out/REQUEST.DAT"), oldList);
    EXPECT_EQ(entries("out"), std::vector<std::string>{"REQUEST.DAT"});
}

// Whether another program could take the exclusive lock on the list now.
bool ListCanBeLocked(const std::filesystem::path& path)
{
    // flock locks belong to the open file description, so the writer's lock conflicts even with
    // this open in the same process. A list that cannot be opened counts as not lockable.
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return locked;
}

// A writer that looks, while it adds an item, whether another program could
// rewrite the list.
class LockProbe : public CCrossPointRequest {
public:
    explicit LockProbe(std::filesystem::path list) : m_list(std::move(list)) {}
    bool lockedWhileAdding = false;

protected:
    // Runs inside Create while the list is being rewritten. Each item overwrites the flag, so the
    // last item's check is what the test sees.
    int addItem(const CRequestItem& item) override
    {
        lockedWhileAdding = !ListCanBeLocked(m_list);
        return CCrossPointRequest::addItem(item);
    }

private:
    std::filesystem::path m_list;
};

TEST_F(CrossPointRequest, TheListIsLockedFromReadingItUntilTheNewOneIsInPlace)
{
    m_dir.write("out/REQUEST.DAT", oldList);
    RequestMap map = mapOf({{"C.ZIP"}});
    LockProbe writer(m_dir / "out/REQUEST.DAT");

    ASSERT_EQ(writer.Create(&map, aliasFor("2:240/100")), 1);

    EXPECT_TRUE(writer.lockedWhileAdding) << "a rewrite by another program waits";
    EXPECT_TRUE(ListCanBeLocked(m_dir / "out/REQUEST.DAT")) << "released once the new list is in place";
    EXPECT_EQ(read("out/REQUEST.DAT"), "2:241/5\r\nB.ZIP\r\n\r\n2:240/100\r\nA.ZIP\r\nC.ZIP\r\n\r\n");
}

TEST_F(CrossPointRequest, AListThatAnotherProgramHoldsFailsTheRequest)
{
    m_dir.write("out/REQUEST.DAT", oldList);
    const int fd = open((m_dir / "out/REQUEST.DAT").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The lock is taken before Create runs, so Create finds the list held.
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    // Create gives up with 0 while the lock is held, and neither rewrites the list nor leaves a
    // backup.
    EXPECT_EQ(run({{"C.ZIP"}}), 0);
    close(fd);
    EXPECT_EQ(read("out/REQUEST.DAT"), oldList);
    EXPECT_EQ(entries("out"), std::vector<std::string>{"REQUEST.DAT"});
}

TEST_F(CrossPointRequest, CreateRequestWritesTheListForCrossPoint)
{
    RequestMap map = mapOf({{"A.ZIP"}});
    EXPECT_NE(CreateRequest(&map, aliasFor("2:240/100")), 0);
    // A request written to the list is taken out of the map.
    EXPECT_TRUE(map.isEmpty());
    EXPECT_EQ(read("out/REQUEST.DAT"), "2:240/100\r\nA.ZIP\r\n\r\n");
}

TEST_F(CrossPointRequest, ARequestSentAgainAddsNoLineTwice)
{
    // The list took the request before a kill; the map still holds it. A
    // file that another system's block names is still requested here.
    m_dir.write("out/REQUEST.DAT", "2:240/100\r\nA.ZIP\r\nS.ZIP/pw\r\n\r\n2:241/5\r\nB.ZIP\r\n\r\n");
    // A.ZIP and S.ZIP/pw already stand in the alias block and are skipped. B.ZIP, named only in
    // 2:241/5's block, is added.
    EXPECT_EQ(run({{"A.ZIP"}, {"B.ZIP"}, {"S.ZIP", "", 0, "pw"}}), 1);
    EXPECT_EQ(read("out/REQUEST.DAT"), "2:241/5\r\nB.ZIP\r\n\r\n2:240/100\r\nA.ZIP\r\nS.ZIP/pw\r\nB.ZIP\r\n\r\n");
}

TEST_F(CrossPointRequest, TwoProgramsRequestingAtOnceKeepBothRequests)
{
    // With no list yet there is no list file to lock: both programs would
    // start a list of their own, and the one put in place second would hold
    // only its own request.
    for (int round = 0; round < 10; ++round) {
        std::filesystem::remove_all(m_dir / "out");
        std::filesystem::create_directory(m_dir / "out");
        // Each child builds its map, reports ready and waits for the word, so both call
        // CreateRequest at about the same moment. Exit 0 means a written request, 1 a failed one
        // and 2 that the word never came.
        auto requester = [](const char* address, const char* file) {
            return [address, file](ForkedChild::Line& line) {
                RequestMap map = mapOf({{file}});
                line.report();
                if (!line.awaitWord())
                    return 2;
                return CreateRequest(&map, aliasFor(address)) != 0 ? 0 : 1;
            };
        };
        ForkedChild first(requester("2:240/100", "A.ZIP"));
        ForkedChild second(requester("2:241/5", "B.ZIP"));
        // Both must be ready before either is told, so neither gets a head start.
        ASSERT_TRUE(first.awaitReport() && second.awaitReport());
        first.tell();
        second.tell();
        ASSERT_EQ(first.exitCode(), 0) << "round " << round;
        ASSERT_EQ(second.exitCode(), 0) << "round " << round;

        const std::string list = read("out/REQUEST.DAT");
        // Each program's block must be in the list, in either order.
        EXPECT_NE(list.find("2:240/100\r\nA.ZIP\r\n\r\n"), std::string::npos) << "round " << round << ":\n" << list;
        EXPECT_NE(list.find("2:241/5\r\nB.ZIP\r\n\r\n"), std::string::npos) << "round " << round << ":\n" << list;
    }
}

}  // namespace
