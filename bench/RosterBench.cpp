// ROSTER building FILES.VSK over a generated tree of 100,000 files in 200
// directories, against `find DIR -type f -printf '%f %s %T@\n'` on the same
// tree; prefix lookups through ROSTER -f (a whole run of the program), through
// the index tree in process and through the core library's reader CRoster;
// and the index's size against the raw bytes of its entries. Best of five
// runs each.

#include "C_IndexNodeSpace.h"
#include "C_IndexTree.h"
#include "Roster.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// 200 directories of 500 files each gives 100,000 files.
constexpr int directoryCount = 200;
constexpr int filesPerDirectory = 500;
constexpr int runs = 5;
// Only the first programLookups prefixes are used for the whole-program lookups, because each one
// starts a process.
constexpr int lookups = 1000;
constexpr int programLookups = 100;
// An assumed raw size per entry, used only for the fill figure at the end.
constexpr long entryBytes = 32;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs a program in dir with its output thrown away; the wall time.
double Run(const std::string& dir, std::vector<std::string> args)
{
    // The clock starts before fork, so the figure includes the cost of creating and starting the
    // process.
    auto start = Clock::now();
    pid_t child = fork();
    if (child == 0) {
        // Exit code 127 from the child is above 1, so the parent reports it as a failure.
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        int null = open("/dev/null", O_WRONLY);
        // Only stdout is discarded; stderr still reaches the terminal.
        dup2(null, STDOUT_FILENO);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // An exit status of 0 or 1 counts as success; anything else ends the whole benchmark.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        std::fprintf(stderr, "%s failed\n", args[0].c_str());
        std::exit(1);
    }
    return Seconds(start);
}

std::vector<std::string> MakeTree(const std::string& root)
{
    // The fixed seed gives the same names and sizes on every run of the benchmark.
    std::mt19937 random(102);
    const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::vector<std::string> names;
    // Collects every directory path, one per line, and writes them to FILES.CTL in the root.
    std::string control;
    for (int d = 0; d < directoryCount; ++d) {
        const std::string dir = root + "/area" + std::to_string(d);
        std::filesystem::create_directory(dir);
        control += dir + "\n";
        for (int f = 0; f < filesPerDirectory; ++f) {
            std::string name;
            for (int i = 0; i < 8; ++i)
                name += letters[random() % (sizeof letters - 1)];
            name += ".zip";
            names.push_back(name);
            int handle = open((dir + "/" + name).c_str(), O_CREAT | O_WRONLY, 0644);
            // ftruncate gives each file a size from 0 to 4,999,999 bytes without writing any data.
            if (handle < 0 || ftruncate(handle, off_t(random() % 5000000)) != 0) {
                std::perror(name.c_str());
                std::exit(1);
            }
            close(handle);
        }
    }
    FILE* file = std::fopen((root + "/FILES.CTL").c_str(), "w");
    std::fputs(control.c_str(), file);
    std::fclose(file);
    return names;
}

} // namespace

int main()
{
    char pattern[] = "/tmp/vesk-roster-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string root = pattern;
    const std::vector<std::string> names = MakeTree(root);

    // 1e9 seconds is a starting value that any real timing replaces in the first std::min.
    double find = 1e9;
    double build = 1e9;
    for (int run = 0; run < runs; ++run) {
        // The doubled backslash passes a literal \n to find, which expands it itself.
        find = std::min(find, Run(root, {"find", root, "-type", "f", "-printf", "%f %s %T@\\n"}));
        build = std::min(build, Run(root, {ROSTER_PATH}));
    }

    std::vector<std::string> prefixes;
    // Takes every 100th name (i * 100000 / 1000) and keeps its first six characters.
    for (int i = 0; i < lookups; ++i)
        prefixes.push_back(names[size_t(i) * names.size() / lookups].substr(0, 6));

    double program = 1e9;
    double tree = 1e9;
    double reader = 1e9;
    for (int run = 0; run < runs; ++run) {
        auto start = Clock::now();
        for (int i = 0; i < programLookups; ++i)
            Run(root, {ROSTER_PATH, "-f" + prefixes[size_t(i)]});
        program = std::min(program, Seconds(start) / programLookups);

        start = Clock::now();
        int found = 0;
        for (const std::string& prefix : prefixes) {
            // The node space is opened inside the loop, so each lookup's time includes opening
            // FILES.VSK.
            C_IndexNodeSpace space;
            space.Open((root + "/FILES.VSK").c_str(), C_IsamNodeSpaceBase::readOnly);
            C_IndexTree index(&space);
            long ref;
            C_IndexKey key;
            found += index.FindPrefix(&ref, &key, prefix.c_str());
        }
        tree = std::min(tree, Seconds(start) / lookups);

        // The reader is created and given its path before the clock starts, so only FindKey calls
        // are timed.
        CRoster roster;
        roster.SetPath((root + "/").c_str());
        start = Clock::now();
        for (int i = 0; i < lookups; ++i) {
            CRoster::Result result;
            found += roster.FindKey(names[size_t(i) * names.size() / lookups].c_str(), &result);
        }
        reader = std::min(reader, Seconds(start) / lookups);
        // FindPrefix and FindKey each run lookups times. The check needs exactly 2000 in total, so
        // each call must add exactly 1.
        if (found != 2 * lookups) {
            std::fprintf(stderr, "%d of %d lookups found their file\n", found, 2 * lookups);
            return 1;
        }
    }

    // The index size is read before remove_all deletes the tree.
    const auto indexBytes = std::filesystem::file_size(root + "/FILES.VSK");
    // 100,000 names times 32 bytes gives 3,200,000 bytes.
    const long rawBytes = long(names.size()) * entryBytes;
    std::filesystem::remove_all(root);

    std::printf("files:                      %zu in %d directories\n", names.size(), directoryCount);
    std::printf("find -type f -printf:       %8.1f ms\n", find * 1000);
    std::printf("ROSTER build:               %8.1f ms\n", build * 1000);
    std::printf("ratio:                      %8.2fx (goal: within 2x)\n", build / find);
    std::printf("ROSTER -f, whole program:   %8.3f ms per lookup\n", program * 1000);
    std::printf("index tree, open + prefix:  %8.3f ms per lookup (goal: under 1 ms)\n", tree * 1000);
    std::printf("CRoster::FindKey:           %8.3f ms per lookup (goal: under 1 ms)\n", reader * 1000);
    std::printf("FILES.VSK:                  %ju bytes for %ld bytes of entries (%.0f%% fill)\n",
                std::uintmax_t(indexBytes), rawBytes, 100.0 * double(rawBytes) / double(indexBytes));
    return 0;
}
