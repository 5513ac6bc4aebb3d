// The default unpacker commands, run the way every command template is run:
// split into words first, then %A, %F and %T replaced inside their words.

#include "Config.h"

#include "ArchiveFixtures.h"
#include "CommandWords.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

namespace {

IString Replaced(IString word, const IString& archive, const IString& file, const IString& target)
{
    word.change("%A", archive).change("%F", file).change("%T", target);
    return word;
}

// Each kind runs as a test of its own: the archivers (jlha is a Java program)
// take their time on a busy machine, and each kind gets the whole of a test's
// time limit.
struct UnpackCase {
    const char* kind;
    const IString& (CConfig::*command)() const;
    std::vector<std::string> pack;  // followed by the archive and its two members
    const char* archiveName;
    const char* member;
    const char* other;
    int minute;  // of the members' time, 12:mm:ss on 5 March 1998 (UTC)
    int second;
    std::string start;  // what the archive must begin with, if anything
};

const UnpackCase cases[] = {
    {"ZIP", &CConfig::UnZIP, {"zip", "-q"}, "list.zip", "FILES.TXT", "OTHER.TXT", 34, 56, {}},
    {"ARJ", &CConfig::UnARJ, {"arj", "a"}, "list.arj", "FILES.TXT", "OTHER.TXT", 34, 56, {}},
    {"LHA", &CConfig::UnLHA, {"jlha", "a"}, "list.lha", "FILES.TXT", "OTHER.TXT", 34, 56, {}},
    {"LHA, level-2 headers", &CConfig::UnLHA, {"jlha", "a2"}, "list.lha", "FILES.TXT", "OTHER.TXT", 34, 56, {}},
    {"LZH", &CConfig::UnLZH, {"jlha", "a0"}, "list.lzh", "FILES.TXT", "OTHER.TXT", 34, 56, {}},
    // A level-0 header starts with its length (0x1F for FILES.TXT) and a
    // checksum that covers the member's DOS time. At these times the
    // archive begins as a compress or a gzip stream does.
    {"LZH that begins like compress data", &CConfig::UnLZH, {"jlha", "a0"}, "list.lzh", "FILES.TXT", "OTHER.TXT",
     1, 4, "\x1F\x9D"},
    {"LZH that begins like gzip data", &CConfig::UnLZH, {"jlha", "a0"}, "list.lzh", "FILES.TXT", "OTHER.TXT", 1,
     12, "\x1F\xA1"},
    {"ARC", &CConfig::UnARC, {"arc", "a"}, "list.arc", "FILES.TXT", "OTHER.TXT", 34, 56, {}},
    // PAK archives are ARC archives with more packing methods; nothing on
    // Debian writes those, so an ARC archive under a PAK name stands in.
    {"PAK", &CConfig::UnPAK, {"arc", "a"}, "list.pak", "FILES.TXT", "OTHER.TXT", 34, 56, {}},
    {"any other kind", &CConfig::UnXXX, {"zip", "-q"}, "list.zip", "FILES.TXT", "OTHER.TXT", 34, 56, {}},
};

// The name each case has in the test list.
void PrintTo(const UnpackCase& c, std::ostream* out)
{
    *out << c.kind;
}

class UnpackerDefaults : public testing::TestWithParam<UnpackCase> {};

std::string KindName(const testing::TestParamInfo<UnpackCase>& info)
{
    std::string name = info.param.kind;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

TEST_P(UnpackerDefaults, ExtractOneMemberIntoTheTargetDirectory)
{
    const CConfig defaults;
    const UnpackCase& c = GetParam();
    TempDir dir;
    const auto source = dir / "source";
    const auto target = dir / "target with blank";
    const auto elsewhere = dir / "elsewhere";
    for (const auto& d : {source, target, elsewhere})
        std::filesystem::create_directory(d);
    WriteFileBytes(source / c.member, "wanted\r\n");
    WriteFileBytes(source / c.other, "not wanted\r\n");
    // Fixed times make the same archive in every run.
    for (const char* member : {c.member, c.other})
        SetFileTime(source / member, 1998, 3, 5, 12, c.minute, c.second);

    std::vector<std::string> pack = c.pack;
    const std::filesystem::path archive = dir / c.archiveName;
    pack.push_back(archive.string());
    pack.push_back(c.member);
    pack.push_back(c.other);
    const ProgramResult packed = RunProgram(source, pack);
    ASSERT_EQ(packed.exitCode, 0) << packed.output;
    ASSERT_TRUE(std::filesystem::exists(archive)) << packed.output;
    ASSERT_EQ(ReadFileBytes(archive).substr(0, c.start.size()), c.start);

    std::vector<std::string> words;
    for (const IString& word : SplitCommandWords((defaults.*c.command)()))
        words.emplace_back(Replaced(word, archive.c_str(), c.member, target.c_str()));
    const ProgramResult unpacked = RunProgram(elsewhere, words);
    EXPECT_EQ(unpacked.exitCode, 0) << unpacked.output;
    EXPECT_EQ(ReadFileBytes(target / c.member), "wanted\r\n") << unpacked.output;
    EXPECT_FALSE(std::filesystem::exists(target / c.other));
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnpackerDefaults, testing::ValuesIn(cases), KindName);

} // namespace
