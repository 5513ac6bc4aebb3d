/*
 * Sets up ROSTER's index rebuild. The first prepare lets the real ROSTER program index an area of
 * old names and keeps the FILES.VSK it made. Every prepare then replaces the area with new names
 * and restores that old index, and write, in the child, runs BuildIndex over it.
 */
#include "RosterScenario.h"

#include "TempDir.h"

#include "RosterCommands.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Enough names for an index of several blocks.
constexpr int oldFiles = 150;
constexpr int newFiles = 400;
// 15 January 2024, 12:00 UTC.
constexpr std::time_t areaFileDate = 1705320000;

// Runs the ROSTER program in dir with its output gone; its exit code.
// Returns only when exec failed.
int ExecRoster(const fs::path& dir)
{
    if (chdir(dir.c_str()) != 0)
        return 126;
    // The /dev/null descriptor is close-on-exec, but its dup2 copies on standard output and error
    // are not, so they survive into ROSTER.
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
    }
    execl(ROSTER_PATH, ROSTER_PATH, static_cast<char*>(nullptr));
    return 127;
}

}  // namespace

void RosterScenario::makeArea(const fs::path& dir, const char* prefix, int count)
{
    // Removing the area first keeps the names of an earlier area out of this one.
    fs::remove_all(dir / "area");
    fs::create_directory(dir / "area");
    for (int i = 0; i < count; ++i) {
        const fs::path file = dir / "area" / (prefix + std::to_string(i) + ".zip");
        WriteFileBytes(file, "");
        const timespec times[2] = {{areaFileDate, 0}, {areaFileDate, 0}};
        utimensat(AT_FDCWD, file.c_str(), times, 0);
    }
    WriteFileBytes(dir / "FILES.CTL", (dir / "area").string() + "\n");
}

void RosterScenario::prepare(const fs::path& dir)
{
    if (m_oldIndex.empty()) {
        makeArea(dir, "old", oldFiles);
        const pid_t child = fork();
        // _exit keeps the forked copy from running the parent's exit handlers and flushing its
        // stdio buffers.
        if (child == 0)
            _exit(ExecRoster(dir));
        int status = 0;
        waitpid(child, &status, 0);
        // ROSTER's exit status is not checked; an empty index read back leaves m_oldIndex empty,
        // so the next prepare runs ROSTER again.
        m_oldIndex = ReadFileBytes(dir / "FILES.VSK");
    }
    makeArea(dir, "new", newFiles);
    WriteFileBytes(dir / "FILES.VSK", m_oldIndex);
}

int RosterScenario::write(const fs::path& dir)
{
    if (chdir(dir.c_str()) != 0)
        return 126;
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Only standard output is silenced here; standard error stays.
    if (null >= 0)
        dup2(null, STDOUT_FILENO);
    return BuildIndex();
}
