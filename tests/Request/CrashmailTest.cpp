// Netmail requests as a Linux tosser reads them: crashmail scans the netmail
// directory for new messages and packs them for the mailer. It opens only
// lower-case "*.msg" files and leaves message 1 alone, which by convention
// holds the high-water mark.

#include "CreateRequest.h"

#include "ChildProgram.h"
#include "Netmail.h"
#include "RequestFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

const char* const crashmail = CRASHMAIL_PATH;

class CrashmailTest : public RequestFixture {
protected:
    CrashmailTest()
    {
        for (const char* directory : {"netmail", "tmp"})
            std::filesystem::create_directory(m_dir / directory);
        config.SetMailer(0);
        config.SetNetmailPath((m_dir.dir() + "netmail/").c_str());
        config.SetMyName("Gerd Meier");
        setOwnAddresses({"2:240/100"});
        const std::string root = m_dir.dir();
        m_dir.write("crashmail.prefs",
                    "SYSOP \"Gerd Meier\"\n"
                    "LOGFILE \"" + root + "crashmail.log\"\nLOGLEVEL 6\n"
                    "STATSFILE \"" + root + "crashmail.stats\"\n"
                    "DEFAULTZONE 2\n"
                    "INBOUND \"" + root + "in\"\nOUTBOUND \"" + root + "out\"\n"
                    "TEMPDIR \"" + root + "tmp\"\nCREATEPKTDIR \"" + root + "tmp\"\nPACKETDIR \"" + root + "out\"\n"
                    "AKA 2:240/100\nDOMAIN \"FidoNet\"\n"
                    "NODE 2:240/5 \"\" \"\" PACKNETMAIL\n"
                    "ROUTE \"2:240/5\" \"2:240/5\" 2:240/100\n"
                    "NETMAIL \"NETMAIL\" 2:240/100 MSG \"" + root + "netmail\"\n");
    }

    // The bytes of the packets crashmail left in the outbound.
    std::string packets() const
    {
        std::string bytes;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir / "out")) {
            if (entry.path().extension() == ".pkt")
                bytes += ReadFileBytes(entry.path());
        }
        return bytes;
    }
};

TEST_F(CrashmailTest, PacksOurRequestMessage)
{
    ASSERT_TRUE(std::filesystem::exists(crashmail))
        << crashmail << " is missing: scripts/install-deps.sh installs crashmail";
    m_dir.write("netmail/1.MSG", "");  // another program's, in upper case: ours comes after it
    CAlias alias = aliasFor("2:240/5");
    alias.SetSysop("Jim Smith").SetNetAttr(CNetmail::pvt | CNetmail::loc);
    RequestMap items = mapOf({{"FILES.ZIP"}, {"NEWS.TXT"}});
    ASSERT_NE(CreateRequest(&items, alias), 0);
    ASSERT_TRUE(exists("netmail/2.msg"));

    ChildProgram tosser(crashmail, {"SETTINGS", m_dir.dir() + "crashmail.prefs", "SCAN"},
                        m_dir.dir() + "crashmail.out");
    EXPECT_EQ(tosser.wait(std::chrono::seconds(60)), 0) << read("crashmail.out");

    const std::string log = read("crashmail.log");
    EXPECT_NE(log.find("Exporting message #2 from \"Gerd Meier\" to \"Jim Smith\" at 2:240/5"), std::string::npos)
        << log;
    EXPECT_NE(packets().find("FILES.ZIP NEWS.TXT"), std::string::npos) << "the packet carries the request";
}

}  // namespace
