// Requests written for the BinkleyTerm family, carried by two real binkd
// mailers on the loopback interface: ours polls the far one, which answers
// the request from its files directory through a request processor behind
// binkd's SRIF interface. A request arrives only when binkd finds our request
// and flow files under the names it builds itself.

#include "CreateRequest.h"

#include "ChildProgram.h"
#include "RequestFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

const char* const binkd = BINKD_PATH;

// The far side's request processor: every name of the request list that its
// files directory holds goes into the response list to be sent. Every request
// list it gets is kept, as it came, in far/received.
const char* const requestProcessor = R"(#!/bin/sh
files=$1
srif=$2
requests=$(sed -n 's/^RequestList[[:space:]]*//p' "$srif" | tr -d '\r')
responses=$(sed -n 's/^ResponseList[[:space:]]*//p' "$srif" | tr -d '\r')
: > "$responses"
cat "$requests" >> "$files/../received"
tr -d '\r' < "$requests" | while read -r name rest; do
    [ -f "$files/$name" ] && echo "+$files/$name" >> "$responses"
done
exit 0
)";

class BinkdRoundTripTest : public RequestFixture {
protected:
    BinkdRoundTripTest()
    {
        for (const char* directory : {"far", "far/in", "far/out", "far/files"})
            std::filesystem::create_directory(m_dir / directory);
        m_dir.write("far/freq.sh", requestProcessor);
        setOwnAddresses({"2:2476/100"});
    }

    // Starts the far side on a free port; false when it never listened.
    bool startFarSide()
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            m_port = FreeLoopbackPort();
            m_dir.write("far.cfg", farConfig());
            m_farSide = std::make_unique<ChildProgram>(binkd, std::vector<std::string>{"-s", path("far.cfg")},
                                                        path("far.out"));
            const auto deadline = std::chrono::steady_clock::now() + 10s;
            while (m_farSide->running() && std::chrono::steady_clock::now() < deadline) {
                if (AcceptsConnections(m_port))
                    return true;
                std::this_thread::sleep_for(50ms);
            }
            m_farSide->stop();  // the port was taken in between: another one
        }
        return false;
    }

    // Our binkd calls every node it has something for and ends when its
    // queue is empty.
    int poll()
    {
        m_dir.write("our.cfg", ourConfig());
        ChildProgram ours(binkd, {"-p", path("our.cfg")}, path("our.out"));
        return ours.wait(60s);
    }

    std::string logs() const { return "our log:\n" + read("our.log") + "\nfar log:\n" + read("far.log"); }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }

private:
    std::string common(const char* side) const
    {
        std::ostringstream text;
        text << "sysname \"" << side << "\"\nsysop \"" << side << "\"\nlocation \"loopback\"\n"
             << "nodeinfo 115200,TCP,BINKP\nloglevel 6\nconlog 0\n"
             << "log " << path(std::string(side) + ".log") << "\n"
             << "pid-file " << path(std::string(side) + ".pid") << "\n";
        return text.str();
    }

    std::string ourConfig() const
    {
        std::ostringstream text;
        text << "domain fidonet " << path("out") << " 2\n"
             << "address 2:2476/100@fidonet\n" << common("our")
             << "inbound " << path("in") << "\ninbound-nonsecure " << path("in") << "\n";
        for (const char* node : {"2:2476/1", "2:2476/1.5", "10:1/2"})
            text << "node " << node << "@fidonet 127.0.0.1:" << m_port << " -\n";
        return text.str();
    }

    std::string farConfig() const
    {
        std::ostringstream text;
        text << "domain fidonet " << path("far/out") << " 2\n"
             << "address 2:2476/1@fidonet 2:2476/1.5@fidonet 10:1/2@fidonet\n" << common("far")
             << "iport " << m_port << "\n"
             << "inbound " << path("far/in") << "\ninbound-nonsecure " << path("far/in") << "\n"
             << "exec \"/bin/sh " << path("far/freq.sh") << " " << path("far/files") << " *S\" *.req\n";
        return text.str();
    }

    int m_port = 0;
    std::unique_ptr<ChildProgram> m_farSide;
};

TEST_F(BinkdRoundTripTest, TheRequestedFileArrives)
{
    ASSERT_TRUE(std::filesystem::exists(binkd)) << binkd << " is missing: scripts/install-deps.sh installs binkd";
    ASSERT_TRUE(startFarSide()) << read("far.out") << logs();

    struct Case {
        const char* why;
        const char* remote;
        const char* file;
        const char* outbound = nullptr;  // relative to the program folder; else the fixture's
    };
    const Case cases[] = {
        {"a node: out/09ac0001.req", "2:2476/1", "NODE.ZIP"},
        {"a point: out/09ac0001.pnt/00000005.req", "2:2476/1.5", "POINT.ZIP"},
        {"a node of another zone: out.00a/00010002.req", "10:1/2", "ZONE.ZIP"},
        {"the outbound set as \"out\" in the program folder", "10:1/2", "RELATIVE.ZIP", "out"},
    };
    const CConfig settings(config);
    for (const Case& c : cases) {
        // binkd leaves the point and zone directories of every address it
        // called behind; each case starts without them.
        std::filesystem::remove_all(m_dir / "out");
        std::filesystem::remove_all(m_dir / "out.00a");
        std::filesystem::create_directory(m_dir / "out");
        const std::string content = std::string("the file of ") + c.why;
        m_dir.write(std::string("far/files/") + c.file, content);
        RequestMap items = mapOf({{c.file}});
        {
            std::optional<ProgramFolder> programFolder;
            if (c.outbound) {
                programFolder.emplace(m_dir.path());
                config.SetOutbound(c.outbound);
            }
            ASSERT_NE(CreateRequest(&items, aliasFor(c.remote)), 0) << c.why;
            config = settings;
        }

        EXPECT_EQ(poll(), 0) << c.why << "\n" << read("our.out") << logs();

        EXPECT_EQ(read(std::string("in/") + c.file), content) << c.why << "\n" << logs();
    }
}

TEST_F(BinkdRoundTripTest, NoLineIsLostWhileTheMailerSendsAndDeletesTheRequestFile)
{
    // Our binkd calls the far side again and again while requests are
    // written: each call sends the request file and deletes it. Every line
    // of every request reported written must reach the far side, whole, or
    // still wait in the request file.
    ASSERT_TRUE(std::filesystem::exists(binkd)) << binkd << " is missing: scripts/install-deps.sh installs binkd";
    ASSERT_TRUE(startFarSide()) << read("far.out") << logs();

    std::atomic<bool> writing{true};
    std::atomic<int> polls{0};
    std::thread poller([&] {
        while (writing) {
            poll();
            ++polls;
        }
    });
    std::vector<std::string> written;
    int refused = 0;
    // Requests go on until the mailer has called a few times.
    for (int i = 0; i < 1000 && (i < 100 || polls < 10); ++i) {
        const std::string name = "REQ" + std::to_string(i) + ".ZIP";
        RequestMap items = mapOf({{name}, {"PW" + std::to_string(i) + ".ZIP", "", 0, "pw"}});
        if (CreateRequest(&items, aliasFor("2:2476/1")) != 0) {
            written.push_back(name);
            written.push_back("PW" + std::to_string(i) + ".ZIP !pw");
        } else {
            ++refused;
        }
    }
    writing = false;
    poller.join();

    const std::string all = read("far/received") + read("out/09ac0001.req");
    std::multiset<std::string> lines;
    std::istringstream stream(all);
    for (std::string line; std::getline(stream, line);) {
        EXPECT_TRUE(!line.empty() && line.back() == '\r') << "a line without its end: " << line;
        lines.insert(line.substr(0, line.find('\r')));
    }
    for (const std::string& line : written)
        EXPECT_GE(lines.count(line), 1u) << line << " is lost\n" << logs();
    const std::set<std::string> requested(written.begin(), written.end());
    for (const std::string& line : lines)
        EXPECT_EQ(requested.count(line), 1u) << "a line that was not requested: " << line;
    EXPECT_LT(refused, static_cast<int>(written.size())) << "the mailer kept most requests out";
    EXPECT_GT(polls.load(), 1) << "the mailer called while requests were written";
    EXPECT_FALSE(std::filesystem::exists(m_dir / "out/09ac0001.bsy"));
}

}  // namespace
