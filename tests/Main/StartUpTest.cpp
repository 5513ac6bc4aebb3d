/*
 * Checks that FillProductInfo fills the global product information with this build's name,
 * version, date and description and with the given directory plus a trailing slash, restoring the
 * previous contents afterwards.
 */
#include "StartUp.h"

#include "ProductInfo.h"

#include <gtest/gtest.h>

TEST(StartUp, ProductInformationOfThisVersion)
{
    CProductInfo saved = prgInfo;
    FillProductInfo("/srv/vesk");
    EXPECT_EQ(prgInfo.Directory(), IString("/srv/vesk/"));
    EXPECT_EQ(prgInfo.Name(), IString("Vesk/2"));
    EXPECT_EQ(prgInfo.Version(), IString("1.0"));
    EXPECT_EQ(prgInfo.Date(), IString("Mar 22 1998"));
    // Code-page text: the u umlaut is the byte 0x81.
    EXPECT_EQ(prgInfo.Description(), IString("Fido Request-Tool f\x81r OS/2"));
    EXPECT_NE(prgInfo.Copyright().length(), 0u);
    prgInfo = saved;
}
