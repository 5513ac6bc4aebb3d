/*
 * Runs CreateRequest with mailer 4 set and checks that the request file and an information file
 * land straight in the outbound. Their names come from the address: 2476/1 gives 09ac0001, and
 * point 3 gives 00000003.
 */
#include "CreateRequest.h"

#include "RequestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class YuppieRequestTest : public RequestFixture {
protected:
    YuppieRequestTest() { config.SetMailer(4); }
};

TEST_F(YuppieRequestTest, RequestAndInformationFileStraightInTheOutbound)
{
    setOwnAddresses({"2:2476/100"});
    m_dir.write("out/00000003.inf", "an older information file that is replaced");
    CAlias alias = aliasFor("1:105/42.3");
    alias.SetSystem("The Big  Box").SetPhone("1-555-0100").SetMaxBPS(33600);
    RequestMap items = mapOf({{"FILE.ZIP"}, {"SECRET.ZIP", "", 0, "geheim"}});

    ASSERT_NE(CreateRequest(&items, alias), 0);

    EXPECT_EQ(entries("out"), (std::vector<std::string>{"00000003.inf", "00000003.req"}))
        << "no zone or point directory, no flow file";
    EXPECT_EQ(read("out/00000003.req"), "FILE.ZIP\r\nSECRET.ZIP !geheim\r\n");
    // Each blank of the system name becomes its own underscore, so the double blank stays double,
    // and every line ends in CR LF.
    EXPECT_EQ(read("out/00000003.inf"), "The_Big__Box\r\n1-555-0100\r\n33600\r\n1\r\n");
}

TEST_F(YuppieRequestTest, NoInformationFileForTheOwnNode)
{
    setOwnAddresses({"1:105/42"});
    RequestMap items = mapOf({{"FILE.ZIP"}});
    ASSERT_NE(CreateRequest(&items, aliasFor("1:105/42.3")), 0) << "a point of the own node";
    EXPECT_EQ(entries("out"), std::vector<std::string>{"00000003.req"});
}

TEST_F(YuppieRequestTest, AnInformationFileThatCannotBeWrittenFailsTheRequest)
{
    std::filesystem::create_directory(m_dir / "out" / "09ac0001.inf");
    RequestMap items = mapOf({{"FILE.ZIP"}});
    // A folder at the .inf name makes writing it fail. CreateRequest then returns 0 and keeps the
    // item.
    EXPECT_EQ(CreateRequest(&items, aliasFor("2:2476/1")), 0);
    EXPECT_EQ(items.numberOfElements(), 1u);
    EXPECT_EQ(entries("out"), std::vector<std::string>{"09ac0001.inf"}) << "the request file made for it is gone";
}

}  // namespace
