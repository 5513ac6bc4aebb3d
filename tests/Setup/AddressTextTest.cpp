/*
 * Checks IsAddressText against a table of accepted and refused texts. Accepted texts have the form
 * zone:net/node.point@domain, where leading parts may be left out and blanks may surround the
 * whole. Each number must fit 16 bits, and the domain must be one word without blanks.
 */
#include "AddressText.h"

#include <gtest/gtest.h>

namespace {

TEST(AddressText, TellsAddressesFromOtherText)
{
    struct Case {
        const char* text;
        bool isAddress;
        const char* why;
    };
    const Case cases[] = {
        {"2:240/5", true, "zone, net and node"},
        {"2:240/5.1", true, "with a point"},
        {"2:240/5.1@fidonet", true, "with a domain"},
        {"240/5", true, "net and node"},
        {"5", true, "node alone"},
        {"5.1", true, "node and point"},
        {".1", true, "point alone"},
        {"  2:240/5  ", true, "blanks around it"},
        {"65535:65535/65535.65535", true, "the largest numbers"},
        {"", false, "empty"},
        {"   ", false, "blanks only"},
        {"2:240", false, "zone and net without a node"},
        {"2:/5", false, "empty net"},
        {"2:240/", false, "empty node"},
        {"2:240/5.", false, "empty point"},
        {"2:240/5x", false, "a letter behind"},
        {"fido", false, "a word"},
        {"2:240/65536", false, "beyond 16 bits"},
        {"2:240/5@", false, "empty domain"},
        {"2:240/5@fido net", false, "a domain with a blank"},
        {"2:240/5 6", false, "two numbers"},
        {"-2:240/5", false, "a sign"},
    };
    // The message names the case and quotes the text, so a failing row can be found without
    // counting.
    for (const Case& c : cases)
        EXPECT_EQ(IsAddressText(c.text), c.isAddress) << c.why << ": \"" << c.text << "\"";
}

}  // namespace
