/*
 * Tests the netmail writers of file requests, CFrontDoorRequest for Mailer::frontDoor and
 * CDBridgeRequest for Mailer::dBridge, by reading back the message files they leave in the
 * fixture's netmail directory. NetmailRequest points the configuration there; run hands a map of
 * items to a fresh writer, and messages and subjects read the files back in number order. A
 * parameterized suite pins how names and passwords are packed into subjects of at most 71
 * characters. The other tests cover header fields and file mode, writes that fail part-way,
 * CreateRequest for several mailer settings, and requests sent again.
 */
#include "DBridgeRequest.h"
#include "FrontDoorRequest.h"

#include "ByteOrder.h"
#include "CreateRequest.h"
#include "FileErrorText.h"
#include "ForeignLink.h"
#include "RequestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

enum class Mailer { frontDoor, dBridge };

class NetmailRequest : public RequestFixture {
protected:
    NetmailRequest()
    {
        std::filesystem::create_directory(m_dir / "netmail");
        config.SetNetmailPath((m_dir.dir() + "netmail/").c_str());
        // Becomes the from-name field at the start of each message header, which the alias test
        // reads back.
        config.SetMyName("Gerd Meier");
    }

    // Each call builds its own map and writer, so no state carries over between runs; the default
    // alias is the node 2:240/5. The cases expect 1 for success and 0 for failure.
    static int run(Mailer mailer, const std::vector<Item>& items, const CAlias& alias = aliasFor("2:240/5"))
    {
        RequestMap map = mapOf(items);
        if (mailer == Mailer::frontDoor)
            return CFrontDoorRequest().Create(&map, alias);
        return CDBridgeRequest().Create(&map, alias);
    }

    // The messages in the netmail directory in the order of their numbers.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> names = entries("netmail");
        // Message names sort by their leading number rather than as text, since "10.msg" would
        // otherwise come before "2.msg"; stoi stops at the dot.
        std::sort(names.begin(), names.end(),
                  [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); });
        std::vector<std::string> files;
        for (const std::string& name : names)
            files.push_back(read("netmail/" + name));
        return files;
    }

    std::vector<std::string> subjects() const
    {
        std::vector<std::string> result;
        for (const std::string& message : messages())
            result.push_back(std::string(message.c_str() + 72));
        return result;
    }
};

// Each name is 1 + 25 + 4 = 30 characters: two joined by a blank take 61 of the 71 a subject
// holds, and a third would need 92.
const std::string name30a = "A" + std::string(25, 'a') + ".ZIP";
const std::string name30b = "B" + std::string(25, 'b') + ".ZIP";
const std::string name30c = "C" + std::string(25, 'c') + ".ZIP";
// 1 + 66 + 4 = 71 characters fill a subject alone; name72 is one too many.
const std::string name71 = "N" + std::string(66, 'n') + ".ZIP";
const std::string name72 = "N" + std::string(67, 'n') + ".ZIP";

struct PackingCase {
    const char* why;
    Mailer mailer;
    std::vector<Item> items;
    int result;
    std::vector<std::string> subjects;
};

void PrintTo(const PackingCase& c, std::ostream* os)
{
    *os << c.why;
}


class NetmailPacking : public NetmailRequest, public testing::WithParamInterface<PackingCase> {};

TEST_P(NetmailPacking, PacksNamesIntoSubjects)
{
    const PackingCase& c = GetParam();
    SCOPED_TRACE(c.why);
    EXPECT_EQ(run(c.mailer, c.items), c.result);
    EXPECT_EQ(subjects(), c.subjects);
}

// Parameters are named Case0, Case1 and so on, as gtest names cannot hold the blanks of the why
// texts. Passwords count toward the limit: frontDoor adds " !" and the password, so 66 + 2 + 3 =
// 71 fits and "abcd" makes 72, while dBridge adds a comma, so 66 + 1 + 4 = 71 fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetmailPacking,
    testing::Values(
        PackingCase{"three names of 30 characters: two fit with a blank", Mailer::frontDoor,
                    {{name30a}, {name30b}, {name30c}}, 1, {name30a + " " + name30b, name30c}},
        PackingCase{"the same for D'Bridge", Mailer::dBridge, {{name30a}, {name30b}, {name30c}}, 1,
                    {name30a + " " + name30b, name30c}},
        PackingCase{"a name of 71 characters fills a subject", Mailer::frontDoor, {{name71}}, 1, {name71}},
        PackingCase{"a name of 71 characters after another gets a message of its own", Mailer::frontDoor,
                    {{"A.ZIP"}, {name71}}, 1, {"A.ZIP", name71}},
        PackingCase{"a name of 72 characters fails the request before any message", Mailer::frontDoor,
                    {{"A.ZIP"}, {name72}, {"Z.ZIP"}}, 0, {}},
        PackingCase{"a name of 72 characters fails alone", Mailer::dBridge, {{name72}}, 0, {}},
        PackingCase{"a name with \"!\" travels alone for FrontDoor", Mailer::frontDoor,
                    {{"!SECRET"}, {"A.ZIP"}, {"B.ZIP"}}, 1, {"!SECRET", "A.ZIP B.ZIP"}},
        PackingCase{"and means nothing to D'Bridge", Mailer::dBridge, {{"!SECRET"}, {"A.ZIP"}, {"B.ZIP"}}, 1,
                    {"!SECRET A.ZIP B.ZIP"}},
        PackingCase{"FrontDoor passwords follow a blank and \"!\"", Mailer::frontDoor,
                    {{"A.ZIP", "", 0, "pw"}, {"B.ZIP"}}, 1, {"A.ZIP !pw B.ZIP"}},
        PackingCase{"D'Bridge passwords follow a comma", Mailer::dBridge, {{"A.ZIP", "", 0, "pw"}, {"B.ZIP"}}, 1,
                    {"A.ZIP,pw B.ZIP"}},
        PackingCase{"the password counts: 66 + \" !\" + 3 fills a subject", Mailer::frontDoor,
                    {{std::string(66, 'F'), "", 0, "abc"}}, 1, {std::string(66, 'F') + " !abc"}},
        PackingCase{"one more is too long", Mailer::frontDoor, {{std::string(66, 'F'), "", 0, "abcd"}}, 0, {}},
        PackingCase{"D'Bridge counts one character less for it", Mailer::dBridge,
                    {{std::string(66, 'F'), "", 0, "abcd"}}, 1, {std::string(66, 'F') + ",abcd"}},
        PackingCase{"an empty map writes no message", Mailer::frontDoor, {}, 1, {}}),
    [](const testing::TestParamInfo<PackingCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(NetmailRequest, MessageTravelsWithTheAliasAttributesFromTheOwnAddress)
{
    // Of the two own addresses, the one in the destination's zone 2 is used: INTL names its node
    // 2:240/100 and FMPT its point 7.
    setOwnAddresses({"1:1/1", "2:240/100.7"});
    CAlias alias = aliasFor("2:240/5");
    alias.SetSysop("Jim Smith");
    alias.SetNetAttr(CNetmail::pvt | CNetmail::loc | CNetmail::crash);
    alias.SetNetFlags(CNetmail::direct);
    ASSERT_EQ(run(Mailer::frontDoor, {{"A.ZIP"}}, alias), 1);

    const std::vector<std::string> files = messages();
    ASSERT_EQ(files.size(), 1u);
    const std::string& message = files[0];
    EXPECT_EQ(std::string(message.c_str()), "Gerd Meier");
    EXPECT_EQ(std::string(message.c_str() + 36), "Jim Smith");
    // After 164 bytes of text fields come the header words: the destination node at 166, its net
    // at 174 and the attribute word at 186.
    EXPECT_EQ(ReadLE16(message.data() + 166), 5) << "destination node";
    EXPECT_EQ(ReadLE16(message.data() + 174), 240) << "destination net";
    EXPECT_EQ(ReadLE16(message.data() + 186), CNetmail::pvt | CNetmail::loc | CNetmail::crash | CNetmail::freq)
        << "the alias lacks the file-request bit: without it the message is a letter";
    // The literals are split after each \x01 because a hex escape would otherwise take in the
    // following F, itself a hex digit.
    EXPECT_NE(message.find("\x01INTL 2:240/5 2:240/100\r\x01" "FMPT 7\r"), std::string::npos);
    EXPECT_NE(message.find("\x01" "FLAGS DIR\r"), std::string::npos);

    struct stat info {};
    ASSERT_EQ(stat((m_dir / "netmail/1.msg").c_str(), &info), 0);
    // umask can only be read by setting it, so it is set to 0 and put straight back.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0660 & ~mask)
        << "the mailer may run as another user of the group; the subject may carry a password";
}

// A writer one of whose messages cannot be written, as when the disk runs
// full and space comes free a moment later.
class OneMessageFails : public CFrontDoorRequest {
public:
    // failing counts writes from 1, so 0 never matches and every write goes through; the using
    // declarations make initRequest and addItem callable from the test.
    explicit OneMessageFails(int failing) : m_failing(failing) {}
    using CFrontDoorRequest::addItem;
    using CFrontDoorRequest::initRequest;

protected:
    // Each call advances the count before comparing; the matching call returns 0 and writes
    // nothing, the others go to the real writer.
    int writeNetmail() override { return ++m_writes == m_failing ? 0 : CFrontDoorRequest::writeNetmail(); }

private:
    int m_failing;
    int m_writes = 0;
};

TEST_F(NetmailRequest, ItemThatForcesTwoMessagesFailsWhenEitherFails)
{
    struct Case {
        const char* why;
        int failing;  // the write that fails, 0 for none
        int result;
        std::vector<std::string> subjects;
    };
    // With A.ZIP pending, adding "!SECRET" first writes the pending message (write 1), then its
    // own (write 2); a failed second write keeps message 1 yet fails the item.
    const Case cases[] = {
        {"both written: the pending names first, then the \"!\" item alone", 0, 1, {"A.ZIP", "!SECRET"}},
        {"the pending message was lost", 1, 0, {}},
        {"the item's own message was lost", 2, 0, {"A.ZIP"}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(m_dir / "netmail");
        std::filesystem::create_directory(m_dir / "netmail");
        OneMessageFails writer(c.failing);
        ASSERT_EQ(writer.initRequest(), 1);
        CRequestItem pending;
        pending.SetFileName("A.ZIP");
        CRequestItem alone;
        alone.SetFileName("!SECRET");
        EXPECT_EQ(writer.addItem(pending), 1) << c.why;
        EXPECT_EQ(writer.addItem(alone), c.result) << c.why;
        EXPECT_EQ(subjects(), c.subjects) << c.why;
    }
}

TEST_F(NetmailRequest, AMessageThatFailsTakesTheEarlierMessagesOfTheRequestBack)
{
    // Number 1 is taken, so the request's messages are 2 and 3; the removal after the failure must
    // spare this file, which the request did not write.
    m_dir.write("netmail/1.MSG", "another program's");
    RequestMap map = mapOf({{name30a}, {name30b}, {name30c}});
    OneMessageFails writer(2);  // the second message, which endRequest writes
    EXPECT_EQ(writer.Create(&map, aliasFor("2:240/5")), 0);
    EXPECT_EQ(entries("netmail"), std::vector<std::string>{"1.MSG"})
        << "the first message would request two files that the map still holds";
}

TEST_F(NetmailRequest, MessagesThatCannotBeWrittenFailTheRequest)
{
    config.SetSemaphore((m_dir.dir() + "flag").c_str());
    config.SetNetmailPath((m_dir.dir() + "missing/").c_str());
    for (int mailer : {0, 5}) {
        config.SetMailer(mailer);
        RequestMap map = mapOf({{"A.ZIP"}, {"B.ZIP"}});
        IString reason;
        EXPECT_EQ(CreateRequest(&map, aliasFor("2:240/5"), &reason), 0) << "mailer " << mailer;
        // Both items stay in the map after the failure, so the request can be sent again.
        EXPECT_EQ(map.numberOfElements(), 2u) << "mailer " << mailer;
        EXPECT_EQ(reason, UnwritableFileText((m_dir.dir() + "missing/1.msg").c_str(), ENOENT))
            << "the message it could not write is named, not its folder";
    }
    EXPECT_FALSE(exists("missing"));
    EXPECT_FALSE(exists("flag")) << "the mailer is not woken for a request that failed";
}

TEST_F(NetmailRequest, CreateRequestWritesNetmailForTheMailersThatReadIt)
{
    // Each of the mailer settings 0, 1 and 5 yields one netmail message holding both names, and
    // success empties the map.
    for (int mailer : {0, 1, 5}) {
        std::filesystem::remove_all(m_dir / "netmail");
        std::filesystem::create_directory(m_dir / "netmail");
        config.SetMailer(mailer);
        RequestMap map = mapOf({{"A.ZIP"}, {"B.ZIP"}});
        EXPECT_NE(CreateRequest(&map, aliasFor("2:240/5")), 0) << "mailer " << mailer;
        EXPECT_TRUE(map.isEmpty()) << "mailer " << mailer;
        EXPECT_EQ(subjects(), std::vector<std::string>{"A.ZIP B.ZIP"}) << "mailer " << mailer;
    }
}

TEST_F(NetmailRequest, ARequestSentAgainWritesNoMessageTwice)
{
    // A request killed after its first message: the map still holds every
    // item, and the user sends it again. A message that the mailer has sent
    // (marked sent, or gone) is written anew, and so is another password.
    const std::vector<Item> items = {{name30a}, {name30b}, {name30c}};
    const std::string first = name30a + " " + name30b;
    for (Mailer mailer : {Mailer::frontDoor, Mailer::dBridge}) {
        std::filesystem::remove_all(m_dir / "netmail");
        std::filesystem::create_directory(m_dir / "netmail");
        ASSERT_EQ(run(mailer, items), 1);
        ASSERT_EQ(subjects(), (std::vector<std::string>{first, name30c}));
        // Message 2 is deleted as a mailer does after sending it.
        std::filesystem::remove(m_dir / "netmail" / "2.msg");

        // Message 1 still holds the first two names unsent, so only name30c is written again,
        // taking number 2 as the next after 1.
        EXPECT_EQ(run(mailer, items), 1);
        EXPECT_EQ(subjects(), (std::vector<std::string>{first, name30c})) << "the first message is not written again";

        std::string sent = read("netmail/1.msg");
        // Sets the sent bit in the attribute word at byte 186; the rerun writes the first message
        // anew as 3.msg, while the unsent 2.msg holds name30c back.
        WriteLE16(sent.data() + 186, uint16_t(ReadLE16(sent.data() + 186) | CNetmail::sent));
        m_dir.write("netmail/1.msg", sent);
        EXPECT_EQ(run(mailer, items), 1);
        EXPECT_EQ(subjects(), (std::vector<std::string>{first, name30c, first})) << "the sent message is requested anew";

        EXPECT_EQ(run(mailer, {{name30c, "", 0, "pw"}}), 1);
        EXPECT_EQ(subjects().size(), 4u) << "another password";
    }
}

TEST_F(NetmailRequest, AMessageBehindALinkIsNoneOfOurs)
{
    // Another account of the mailer's group puts a link to a copy of our
    // message at a message name: the mailer finds no message of ours there,
    // so the request is written anew.
    SKIP_WITHOUT_FOREIGN_LINKS();
    const std::vector<Item> items = {{name30a}};
    ASSERT_EQ(run(Mailer::frontDoor, items), 1);
    std::filesystem::create_directory(m_dir / "elsewhere");
    std::filesystem::rename(m_dir / "netmail" / "1.msg", m_dir / "elsewhere" / "1.msg");
    ASSERT_TRUE(ShareWithForeignGroup(m_dir / "netmail"));
    ASSERT_TRUE(MakeForeignLink(m_dir / "elsewhere" / "1.msg", m_dir / "netmail" / "1.msg"));

    // The name 1.msg is taken, so the rewritten request gets 2.msg, and the link's target in
    // elsewhere stays as it was.
    EXPECT_EQ(run(Mailer::frontDoor, items), 1);

    EXPECT_EQ(entries("netmail"), (std::vector<std::string>{"1.msg", "2.msg"}));
    EXPECT_EQ(entries("elsewhere"), std::vector<std::string>{"1.msg"});
}

}  // namespace

