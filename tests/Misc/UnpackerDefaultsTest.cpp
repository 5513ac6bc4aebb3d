// The default unpacker commands, run the way every command template is run:
// split into words first, then %A, %F and %T replaced inside their words.

#include "Config.h"

#include "ArchiveFixtures.h"
#include "CommandWords.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

IString Replaced(IString word, const IString& archive, const IString& file, const IString& target)
{
    word.change("%A", archive).change("%F", file).change("%T", target);
    return word;
}

TEST(UnpackerDefaults, ExtractOneMemberIntoTheTargetDirectory)
{
    const CConfig defaults;
    const struct {
        const char* kind;
        const IString& command;
        std::vector<std::string> pack;  // followed by the archive and its two members
        const char* archiveName;
        const char* member;
        const char* other;
        int minute;  // of the members' time, 12:mm:ss on 5 March 1998 (UTC)
        int second;
        std::string start;  // what the archive must begin with, if anything
    } cases[] = {
        {"ZIP", defaults.UnZIP(), {"zip", "-q"}, "list.zip", "FILES.TXT", "OTHER.TXT", 34, 56, {}},
        {"ARJ", defaults.UnARJ(), {"arj", "a"}, "list.arj", "FILES.TXT", "OTHER.TXT", 34, 56, {}},
        {"LHA", defaults.UnLHA(), {"jlha", "a"}, "list.lha", "FILES.TXT", "OTHER.TXT", 34, 56, {}},
        {"LHA, level-2 headers", defaults.UnLHA(), {"jlha", "a2"}, "list.lha", "FILES.TXT", "OTHER.TXT", 34, 56, {}},
        {"LZH", defaults.UnLZH(), {"jlha", "a0"}, "list.lzh", "FILES.TXT", "OTHER.TXT", 34, 56, {}},
        // A level-0 header starts with its length (0x1F for FILES.TXT) and a
        // checksum that covers the member's DOS time. At these times the
        // archive begins as a compress or a gzip stream does.
        {"LZH that begins like compress data", defaults.UnLZH(), {"jlha", "a0"}, "list.lzh", "FILES.TXT",
         "OTHER.TXT", 1, 4, "\x1F\x9D"},
        {"LZH that begins like gzip data", defaults.UnLZH(), {"jlha", "a0"}, "list.lzh", "FILES.TXT", "OTHER.TXT",
         1, 12, "\x1F\xA1"},
        {"ARC", defaults.UnARC(), {"arc", "a"}, "list.arc", "FILES.TXT", "OTHER.TXT", 34, 56, {}},
        // PAK archives are ARC archives with more packing methods; nothing on
        // Debian writes those, so an ARC archive under a PAK name stands in.
        {"PAK", defaults.UnPAK(), {"arc", "a"}, "list.pak", "FILES.TXT", "OTHER.TXT", 34, 56, {}},
        {"any other kind", defaults.UnXXX(), {"zip", "-q"}, "list.zip", "FILES.TXT", "OTHER.TXT", 34, 56, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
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
        for (const IString& word : SplitCommandWords(c.command))
            words.emplace_back(Replaced(word, archive.c_str(), c.member, target.c_str()));
        const ProgramResult unpacked = RunProgram(elsewhere, words);
        EXPECT_EQ(unpacked.exitCode, 0) << unpacked.output;
        EXPECT_EQ(ReadFileBytes(target / c.member), "wanted\r\n") << unpacked.output;
        EXPECT_FALSE(std::filesystem::exists(target / c.other));
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
    }
}

} // namespace
