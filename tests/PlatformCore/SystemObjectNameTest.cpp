#include "RuntimeDir.h"
#include "SystemObjectName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

TEST(SystemObjectName, MapsEveryNameToOneSafeFileInTheObjectDirectory)
{
    struct Case {
        const char* why;
        const char* name;
        const char* fileName;
    };
    const Case cases[] = {
        {"the program's own lock: the slash stays inside the name", "Vesk/2", "VESK%2F2"},
        {"the OS/2 prefix is dropped", "\\SEM32\\BINKD", "BINKD"},
        {"the prefix in any case", "\\sem32\\Mailer.Sem", "MAILER.SEM"},
        {"deeper OS/2 names keep their backslash as a byte", "\\SEM32\\FD\\EXIT", "FD%5CEXIT"},
        {"a lone prefix-like start stays", "\\SEM3", "%5CSEM3"},
        {"no way up the tree", "..", "%2E."},
        {"blanks and code-page bytes", "a b\x81", "A%20B%81"},
    };
    RuntimeDir runtime;
    // RuntimeDir must exist before the calls, since the object directory follows the variables it
    // sets.
    for (const Case& c : cases)
        EXPECT_EQ(std::string(SystemObjectPath(c.name)), runtime.objectDir() + c.fileName) << c.why;

    EXPECT_EQ(SystemObjectPath("Vesk/2"), SystemObjectPath("VESK/2")) << "names ignore case";
    // "/" becomes %2F rather than an underscore, so the two names give different files.
    EXPECT_NE(SystemObjectPath("a/b"), SystemObjectPath("a_b")) << "different names stay different";
}

TEST(SystemObjectName, RefusesNamesThatCannotBeAFileName)
{
    RuntimeDir runtime;
    EXPECT_EQ(SystemObjectPath("").length(), 0u);
    EXPECT_EQ(SystemObjectPath("\\SEM32\\").length(), 0u);
    // 300 bytes is too long for a file name, so the name is refused rather than cut short.
    EXPECT_EQ(SystemObjectPath(std::string(300, 'x').c_str()).length(), 0u);
}

TEST(SystemObjectName, CreatesAPrivateDirectory)
{
    RuntimeDir runtime;
    ASSERT_NE(SystemObjectPath("x").length(), 0u);
    struct stat status;
    ASSERT_EQ(lstat(runtime.objectDir().c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // Only the owner may read, write or enter the directory.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST(SystemObjectName, RefusesADirectorySomeoneElseCouldHavePlanted)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* why;
        void (*plant)(const fs::path& objectDir, const fs::path& base);
        bool needsRoot;
    };
    const Case cases[] = {
        {"a symbolic link", [](const fs::path& dir, const fs::path& base) {
             fs::create_directory(base / "elsewhere");
             fs::create_directory_symlink(base / "elsewhere", dir);
         }, false},
        {"a plain file", [](const fs::path& dir, const fs::path&) { WriteFileBytes(dir, ""); }, false},
        {"a directory of another user", [](const fs::path& dir, const fs::path&) {
             fs::create_directory(dir);
             ASSERT_EQ(chown(dir.c_str(), 65534, 65534), 0);
         }, true},
    };
    for (const Case& c : cases) {
        if (c.needsRoot && geteuid() != 0)
            continue;
        RuntimeDir runtime;
        // Because objectDir ends in "/", parent_path is the SEM32 directory itself. Each case
        // plants its entry at that name before the first call.
        c.plant(fs::path(runtime.objectDir()).parent_path(), runtime.base().path());
        EXPECT_EQ(SystemObjectPath("x").length(), 0u) << c.why;
    }
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's directory was not tested: only root can give one away";
}
