#include "TempDir.h"
#include "TemporaryFileName.h"
#include "TemporaryFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

// ROSTER cannot link the program's libraries and keeps its own copy of the
// temporary-file form; each side must recognise the other's files, or one
// would leave the other's stale files for ever.

TEST(TemporaryFiles, RosterAndTheProgramAgreeOnTheForm)
{
    const char* const names[] = {
        ".FILES.VSK.vsk-tmp.a1B2c3", ".X.vsk-tmp.000000",     "FILES.VSK.vsk-tmp.a1B2c3",
        ".vsk-tmp.a1B2c3",           "..vsk-tmp.a1B2c3",      ".FILES.VSK.vsk-tmp.a1B2c",
        ".FILES.VSK.vsk-tmp.a1-2c3", ".A.vsk-tmp.a1B2c3.tic", "Vesk2.Cfg.1a2b3c.tmp",
    };
    for (const char* name : names)
        EXPECT_EQ(IsTemporaryFileName(name), IsTemporaryName(name)) << name;

    EXPECT_EQ(staleTemporaryFileAge, staleTemporaryAge);
    const std::string program(TemporaryNameBeside("FILES.BBS"));
    EXPECT_TRUE(IsTemporaryFileName(program.c_str())) << program;
}

TEST(TemporaryFiles, RostersBuildFileHasTheProgramsForm)
{
    TempDir dir;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    char name[64];
    const bool created = CreateTemporaryFile("FILES.VSK", name, sizeof name);
    std::filesystem::current_path(before);
    ASSERT_TRUE(created);
    EXPECT_TRUE(IsTemporaryName(name)) << name;
    EXPECT_EQ(std::string(name).rfind(".FILES.VSK.vsk-tmp.", 0), 0u) << name;
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / name));
}
