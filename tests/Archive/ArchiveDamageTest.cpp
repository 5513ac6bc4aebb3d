// Archives arrive from remote systems: a cut or damaged one lists what it can and ends,
// without reading outside its buffers (the tests run under the sanitizers) and without
// a walk that stands still, goes back or does not end (ListArchive checks that).

#include "ArchiveFixtures.h"
#include "ArchiveSamples.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

class DamagedArchive : public testing::TestWithParam<std::string> {};

bool IsPrefix(const std::vector<ListedMember>& part, const std::vector<ListedMember>& whole)
{
    return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

TEST_P(DamagedArchive, CutAtAnyLengthListsTheMembersBeforeTheCut)
{
    const SampleArchive& sample = Sample(GetParam());
    const std::string bytes = ReadFileBytes(sample.path);
    const std::vector<ListedMember> whole = ListArchive(sample.kind, sample.path);
    TempDir dir;
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        dir.write("cut", bytes.substr(0, length));
        const std::vector<ListedMember> part = ListArchive(sample.kind, dir / "cut");
        ASSERT_TRUE(IsPrefix(part, whole)) << "cut at " << length;
    }
}

TEST_P(DamagedArchive, AnyChangedByteEndsTheListingCleanly)
{
    const SampleArchive& sample = Sample(GetParam());
    const std::string bytes = ReadFileBytes(sample.path);
    TempDir dir;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (unsigned char value : {0x00, 0x80, 0xFF}) {
            std::string damaged = bytes;
            damaged[at] = static_cast<char>(value);
            dir.write("damaged", damaged);
            ListArchive(sample.kind, dir / "damaged");
            if (testing::Test::HasFailure())
                FAIL() << "byte " << at << " set to " << int(value);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, DamagedArchive, testing::ValuesIn(SampleLabels()),
                         [](const auto& info) { return info.param; });

// The LZH reader meets level-1 headers when a list's first member is stored with lh0
// or lh1 and later ones are not; it lists them wrongly but must still end cleanly.
TEST(DamagedArchive, LzhReaderOverLevelOneHeadersEnds)
{
    ListArchive(ftLzh, Sample("LhaLevel1").path);
}

// A RAR file block whose sizes add up past 64 bits: the walk must neither wrap back to
// the block itself nor overflow on the way.
TEST(DamagedArchive, RarBlockSizesBeyondAnyFileEndTheWalk)
{
    struct Case {
        const char* why;
        uint32_t highPackedSize;
    };
    const Case cases[] = {
        {"wraps the next block back to this one", 0xFFFFFFFF},
        {"overflows a signed 64-bit offset", 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        std::string block(40, '\0');
        block[2] = '\x74';                                    // file block
        SetLe16(block, 3, RarWriter::longBlock | RarWriter::largeFile);
        SetLe16(block, 5, 255);                               // header size
        SetLe32(block, 7, 0xFFFFFF01);                        // packed size, low half
        SetLe32(block, 32, c.highPackedSize);                 // packed size, high half
        TempDir dir;
        dir.write("fuzzed.rar", block);
        EXPECT_LE(ListArchive(ftRar, dir / "fuzzed.rar").size(), 1u) << c.why;
    }
}

} // namespace
