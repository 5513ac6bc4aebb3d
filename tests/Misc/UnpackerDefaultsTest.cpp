// The default unpacker commands, run the way every command template is run:
// split into words first, then %A, %F and %T replaced inside their words.

#include "Config.h"

#include "CommandWords.h"
#include "IChildProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

IString Replaced(IString word, const IString& archive, const IString& file, const IString& target)
{
    word.change("%A", archive).change("%F", file).change("%T", target);
    return word;
}

IChildProcess::Result RunIn(std::vector<IString> words, const std::filesystem::path& directory)
{
    return IChildProcess::run(words, directory.c_str(), IChildProcess::background);
}

TEST(UnpackerDefaults, ExtractOneMemberIntoTheTargetDirectory)
{
    const CConfig defaults;
    const struct {
        const char* kind;
        const IString& command;
        std::vector<IString> pack;  // followed by the archive and its two members
        const char* archiveName;
        const char* member;
        const char* other;
    } cases[] = {
        {"ZIP", defaults.UnZIP(), {"zip", "-q"}, "list.zip", "FILES.TXT", "OTHER.TXT"},
        {"ARJ", defaults.UnARJ(), {"arj", "a"}, "list.arj", "FILES.TXT", "OTHER.TXT"},
        {"LHA", defaults.UnLHA(), {"jlha", "a"}, "list.lha", "FILES.TXT", "OTHER.TXT"},
        {"LZH", defaults.UnLZH(), {"jlha", "a0"}, "list.lzh", "FILES.TXT", "OTHER.TXT"},
        {"ARC", defaults.UnARC(), {"arc", "a"}, "list.arc", "FILES.TXT", "OTHER.TXT"},
        // PAK archives are ARC archives with more packing methods; nothing on
        // Debian writes those, so an ARC archive under a PAK name stands in.
        {"PAK", defaults.UnPAK(), {"arc", "a"}, "list.pak", "FILES.TXT", "OTHER.TXT"},
        {"any other kind", defaults.UnXXX(), {"zip", "-q"}, "list.zip", "FILES.TXT", "OTHER.TXT"},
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

        std::vector<IString> pack = c.pack;
        const std::filesystem::path archive = dir / c.archiveName;
        pack.push_back(archive.c_str());
        pack.push_back(c.member);
        pack.push_back(c.other);
        const auto packed = RunIn(pack, source);
        ASSERT_EQ(packed.outcome, IChildProcess::exited);
        ASSERT_EQ(packed.exitCode, 0);
        ASSERT_TRUE(std::filesystem::exists(archive));

        std::vector<IString> words;
        for (const IString& word : SplitCommandWords(c.command))
            words.push_back(Replaced(word, archive.c_str(), c.member, target.c_str()));
        const auto unpacked = RunIn(words, elsewhere);
        ASSERT_EQ(unpacked.outcome, IChildProcess::exited);
        EXPECT_EQ(unpacked.exitCode, 0);
        EXPECT_EQ(ReadFileBytes(target / c.member), "wanted\r\n");
        EXPECT_FALSE(std::filesystem::exists(target / c.other));
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
    }
}

} // namespace
