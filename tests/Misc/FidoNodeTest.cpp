/*
 * Tests that a default CFidoNode holds an empty address, empty texts and zero bps, and that each
 * setter stores its own value: filledNode gives every member a distinct value, and expectFilled
 * checks them all on the node itself, on a copy and on an assigned node.
 */
#include "FidoNode.h"

#include <gtest/gtest.h>

namespace {

CFidoNode filledNode()
{
    CFidoNode node;
    node.SetAddr(CFidoAddr(2, 240, 5, 0, "fidonet"))
        .SetSystem("Box")
        .SetSysop("Sysop")
        .SetCity("City")
        .SetSite("Site")
        .SetPhone("49-30-123")
        .SetFlags("CM,XA,V34")
        .SetBps(33600);
    return node;
}

void expectFilled(const CFidoNode& node)
{
    EXPECT_EQ(node.Addr(), CFidoAddr(2, 240, 5, 0, "fidonet"));
    EXPECT_STREQ(node.System(), "Box");
    EXPECT_STREQ(node.Sysop(), "Sysop");
    EXPECT_STREQ(node.City(), "City");
    EXPECT_STREQ(node.Site(), "Site");
    EXPECT_STREQ(node.Phone(), "49-30-123");
    EXPECT_STREQ(node.Flags(), "CM,XA,V34");
    EXPECT_EQ(node.Bps(), 33600);
}

TEST(FidoNode, NewNodeIsEmpty)
{
    const CFidoNode node;
    EXPECT_EQ(node.Addr(), CFidoAddr());
    // Taking the addresses of the returned strings lets one loop check all six text members.
    for (const IString* text : {&node.System(), &node.Sysop(), &node.City(), &node.Site(),
                                &node.Phone(), &node.Flags()})
        EXPECT_EQ(text->length(), 0u);
    EXPECT_EQ(node.Bps(), 0);
}

TEST(FidoNode, SettersFillTheirOwnMemberAndCopiesTakeAll)
{
    const CFidoNode node = filledNode();
    expectFilled(node);

    CFidoNode copy(node);
    expectFilled(copy);

    CFidoNode assigned;
    assigned = node;
    expectFilled(assigned);
}

} // namespace
