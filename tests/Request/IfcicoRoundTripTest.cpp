// Requests written for the BinkleyTerm family, carried by two real ifcico
// mailers on the loopback interface in their TCP mode: ours calls the far
// one, which an inetd-like server starts for each connection and which
// answers requests from its public directory. ifcico finds our request file
// only under the lower-case names it builds itself.

#include "CreateRequest.h"

#include "ChildProgram.h"
#include "RequestFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

const char* const ifcico = IFCICO_PATH;

class IfcicoRoundTripTest : public RequestFixture {
protected:
    IfcicoRoundTripTest()
    {
        for (const char* directory : {"far", "far/in", "far/out", "far/public"})
            std::filesystem::create_directory(m_dir / directory);
        setOwnAddresses({"2:2476/100"});
        m_dir.write("our.cfg", config("our", {"2:2476/100"}));
    }

    ~IfcicoRoundTripTest() override
    {
        m_server.reset();
        if (m_listening >= 0)
            close(m_listening);
    }

    // Starts the server that runs the far side for every call; false when no
    // port could be had.
    bool startFarSide()
    {
        m_listening = ListenOnLoopback(m_port);
        if (m_listening < 0)
            return false;
        const int listening = m_listening;
        const std::vector<std::string> arguments = {"-r", "0", "-t", "1", "-I", path("far.cfg")};
        m_server = std::make_unique<ChildProgram>(
            [listening, arguments] { return ServeConnections(listening, ifcico, arguments); }, path("server.out"));
        return m_server->started();
    }

    // The far side answers as the addresses, the first being its main one:
    // ifcico answers the requests made to its main address.
    void setFarAddresses(const std::vector<std::string>& addresses)
    {
        m_dir.write("far.cfg", config("far", addresses));
    }

    // Our ifcico calls the node (in domain form) and ends after the session.
    int call(const std::string& node)
    {
        ChildProgram ours(ifcico, {"-I", path("our.cfg"), "-a", "127.0.0.1:" + std::to_string(m_port), "-t", "1", node},
                          path("our.out"));
        return ours.wait(60s);
    }

    std::string logs() const { return "our log:\n" + read("our/log") + "\nfar log:\n" + read("far/log"); }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }

private:
    std::string config(const std::string& side, const std::vector<std::string>& addresses) const
    {
        const bool ours = side == "our";
        std::filesystem::create_directories(m_dir / side);
        std::ostringstream text;
        text << "logfile " << path(side + "/log") << "\ndebugfile " << path(side + "/debug") << "\nverbose 0\n";
        for (const std::string& address : addresses)
            text << "address " << address << "\n";
        const std::string inbound = ours ? path("in") : path("far/in");
        text << "inbound " << inbound << "\nlistinbound " << inbound << "\nprotinbound " << inbound << "\n"
             << "outbound " << (ours ? path("out") : path("far/out")) << "\n"
             << "public " << path("far/public") << "\n"
             << "nodelist " << path(side + "/nodelist") << "\n"
             << "database " << path(side + "/ifdbm") << "\nsequencer " << path(side + "/seq") << "\n";
        return text.str();
    }

    int m_listening = -1;
    int m_port = 0;
    std::unique_ptr<ChildProgram> m_server;
};

TEST_F(IfcicoRoundTripTest, TheRequestedFileArrives)
{
    ASSERT_TRUE(std::filesystem::exists(ifcico)) << ifcico << " is missing: scripts/install-deps.sh installs ifcico";
    ASSERT_TRUE(startFarSide());

    struct Case {
        const char* why;
        const char* remote;
        const char* node;
        std::vector<std::string> farAddresses;
        const char* file;
    };
    const Case cases[] = {
        {"a node: out/09ac0001.req", "2:2476/1", "f1.n2476.z2", {"2:2476/1"}, "NODE.ZIP"},
        {"a point: out/09ac0001.pnt/00000005.req", "2:2476/1.5", "p5.f1.n2476.z2", {"2:2476/1", "2:2476/1.5"},
         "POINT.ZIP"},
        {"a node of another zone: out.00a/00010002.req", "10:1/2", "f2.n1.z10", {"10:1/2"}, "ZONE.ZIP"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(m_dir / "out");
        std::filesystem::remove_all(m_dir / "out.00a");
        std::filesystem::create_directory(m_dir / "out");
        setFarAddresses(c.farAddresses);
        const std::string content = std::string("the file of ") + c.why;
        m_dir.write(std::string("far/public/") + c.file, content);
        RequestMap items = mapOf({{c.file}});
        ASSERT_NE(CreateRequest(&items, aliasFor(c.remote)), 0) << c.why;

        EXPECT_EQ(call(c.node), 0) << c.why << "\n" << read("our.out") << logs();

        EXPECT_EQ(read(std::string("in/") + c.file), content) << c.why << "\n" << logs();
    }
}

}  // namespace
