// Archives arrive from remote systems: a cut or damaged one lists what it can and ends,
// without reading outside its buffers (the tests run under the sanitizers) and without
// a walk that stands still, goes back or does not end (ListArchive checks that).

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

} // namespace
