/*
 * Checks the byte-order helpers against fixed byte patterns: reads in both orders, writes at
 * unaligned offsets that leave neighbouring bytes alone, and signed values round-tripped through
 * their unsigned form.
 */
#include "ByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ByteOrderTest, ReadsBothOrders)
{
    // Each row gives four bytes and what each reader must return; for example, bytes 01 02 read as
    // 0x0201 little-endian and 0x0102 big-endian.
    const struct {
        unsigned char bytes[4];
        uint16_t le16;
        uint16_t be16;
        uint32_t le32;
        uint32_t be32;
    } cases[] = {
        {{0x01, 0x02, 0x03, 0x04}, 0x0201, 0x0102, 0x04030201, 0x01020304},
        {{0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
        {{0x80, 0x00, 0x00, 0x80}, 0x0080, 0x8000, 0x80000080, 0x80000080},
        {{0xDC, 0xA7, 0xC4, 0xFD}, 0xA7DC, 0xDCA7, 0xFDC4A7DC, 0xDCA7C4FD},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadLE16(c.bytes), c.le16);
        EXPECT_EQ(ReadBE16(c.bytes), c.be16);
        EXPECT_EQ(ReadLE32(c.bytes), c.le32);
        EXPECT_EQ(ReadBE32(c.bytes), c.be32);
    }
}

TEST(ByteOrderTest, WritesAtAnyOffsetWithoutTouchingNeighbours)
{
    unsigned char buffer[8];
    // The 0xAA filler shows any byte written outside the target range.
    std::memset(buffer, 0xAA, sizeof buffer);
    WriteLE32(buffer + 1, 0x04030201);
    WriteBE16(buffer + 5, 0x0506);
    const unsigned char expected[8] = {0xAA, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xAA};
    EXPECT_EQ(std::memcmp(buffer, expected, sizeof buffer), 0);

    WriteBE32(buffer + 1, 0xFDC4A7DC);
    EXPECT_EQ(ReadBE32(buffer + 1), 0xFDC4A7DCu);
    EXPECT_EQ(ReadLE32(buffer + 1), 0xDCA7C4FDu);
    // Little-endian puts the low byte 0xFE first at offset 5, and offset 7 stays 0xAA.
    WriteLE16(buffer + 5, 0xFFFE);
    EXPECT_EQ(buffer[5], 0xFE);
    EXPECT_EQ(buffer[6], 0xFF);
    EXPECT_EQ(buffer[7], 0xAA);
}

TEST(ByteOrderTest, SignedFieldsComeBackThroughTheUnsignedValue)
{
    char buffer[4];
    // -1 becomes 0xFFFFFFFF and must cast back to -1.
    WriteLE32(buffer, static_cast<uint32_t>(-1));
    EXPECT_EQ(static_cast<int32_t>(ReadLE32(buffer)), -1);
    WriteBE16(buffer, static_cast<uint16_t>(-2));
    EXPECT_EQ(static_cast<int16_t>(ReadBE16(buffer)), -2);
}

} // namespace
