// The global search worker's whole run over 100 plain file lists and 100
// ZIP-archived file lists of 10,000 lines each (a rare term now and then, in
// changing case), beside the anchors over the same files in the same run:
//   whole run      CGlobalSearchThread, all lists   vs  ugrep -z -c -i TERM (and with -J1)
//   plain part     the plain lists alone            vs  ugrep -c -i TERM
//   archived part  the archived lists alone         vs  ugrep -z -c -i TERM, zipgrep -i -c TERM
// and where the archived part's time goes: the unpacker run alone once per
// member (the same command the worker runs, through the default template),
// the matching (the plain part searches the same amount of text), and what
// is left, which is ours.
// Then the search window listing a list whose every line is a hit, at two
// sizes, beside grep -i printing the same lines: its time must grow with
// the number of hits, not faster. It includes the three beeps of the end
// (240 ms).
// Every anchor runs in the "C" locale; the hit counts must agree. Times are
// the best of the runs.
//
// Usage: global_search_bench [lists] [lines] [runs]
// ugrep is a benchmark-only dependency (scripts/bench-packages.txt); without
// it the ugrep lines say so and the rest is measured.

#include "FileListGenerator.h"

#include "Alias.h"
#include "Config.h"
#include "GlobalSearchDlg.h"
#include "GlobalSearchThread.h"
#include "SearchHit.h"

#include "IApplication.h"
#include "IFrameWindow.h"
#include "IHandler.h"
#include "IListBox.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

const char* const term = "faxweiche";
// The term as it stands in the lists: case is ignored by every search.
const char* const termSpellings[] = {"Faxweiche", "FAXWEICHE", "faxweiche"};
constexpr int termsPerList = 5;
const char* const memberName = "FILES.BBS";

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Figure {
    double milliseconds = 0;
    long hits = -1;  // -1: the program is not there or did not run
};

Figure Best(const Figure& a, const Figure& b)
{
    if (a.hits < 0)
        return b;
    return b.hits >= 0 && b.milliseconds < a.milliseconds ? b : a;
}

bool OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= directories.size()) {
        const size_t end = std::min(directories.find(':', start), directories.size());
        if (access((directories.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Runs argv with its output to /dev/null; false when it did not run or failed.
bool RunQuietly(const std::vector<std::string>& argv)
{
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return error == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) <= 1;
}

// Runs a shell command that prints "name:count" lines and sums the counts.
Figure CountCommand(const std::string& command)
{
    const Clock::time_point start = Clock::now();
    FILE* pipe = popen(("LC_ALL=C " + command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return {};
    long hits = 0;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        const char* colon = std::strrchr(line, ':');
        hits += std::atol(colon ? colon + 1 : line);
    }
    const int status = pclose(pipe);
    // grep-like programs end with 1 when nothing matched.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return {};
    return {MillisecondsSince(start), hits};
}

std::string Joined(const std::vector<std::string>& paths)
{
    std::string joined;
    for (const std::string& path : paths)
        joined += " " + path;
    return joined;
}

// Collects the worker's messages to the benchmark's window.
class Collector : public IHandler {
public:
    long hits = 0;
    long filesSearched = 0;
    bool done = false;

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        if (event.eventId() == CGlobalSearchDlg::searchDoneId) {
            done = true;
            return true;
        }
        if (event.eventId() != CGlobalSearchDlg::notifyId)
            return false;
        if (event.parameter1().asUnsignedLong() == CGlobalSearchDlg::ntfHit) {
            event.takePayload<CSearchHit>();
            ++hits;
        } else if (event.parameter1().asUnsignedLong() == CGlobalSearchDlg::ntfSearching) {
            ++filesSearched;
        } else {
            event.takePayload<IString>();
        }
        return true;
    }
};

// The data: lists/LISTnnn.LST (plain) and lists/ARCnnn.ZIP, each holding one
// list as FILES.BBS.
class Lists {
public:
    Lists(const std::string& directory, int count, long lines) : m_directory(directory)
    {
        const std::string base = directory + "base.lst";
        if (!WriteFileList(base, lines))
            Fail("cannot write " + base);
        std::vector<std::string> baseLines;
        {
            std::ifstream in(base, std::ios::binary);
            for (std::string line; std::getline(in, line);)
                baseLines.push_back(line);  // each keeps its CR
        }
        fs::remove(base);
        fs::create_directory(directory + "lists");
        fs::create_directory(directory + "pack");
        for (int i = 1; i <= 2 * count; ++i) {
            const bool archived = i > count;
            const int number = archived ? i - count : i;
            char name[32];
            std::snprintf(name, sizeof name, archived ? "ARC%03d.ZIP" : "LIST%03d.LST", number);
            const std::string list = archived ? directory + "pack/" + memberName : directory + "lists/" + name;
            WriteList(list, baseLines, i);
            if (archived) {
                const std::string zip = directory + "lists/" + name;
                if (!RunQuietly({"zip", "-q", "-j", "-X", zip, list}))
                    Fail("zip failed for " + zip);
                fs::remove(list);
                archives.push_back(zip);
            } else {
                plain.push_back(list);
            }
            // A list name without a directory is looked for in the list directory.
            const CAlias alias = CAlias().SetSystem(IString::format("System %03d", i)).SetListName(name);
            aliases.add(alias);
            (archived ? archivedAliases : plainAliases).add(alias);
        }
    }

    std::vector<std::string> plain;
    std::vector<std::string> archives;
    CGlobalSearchThread::AliasMap aliases;
    CGlobalSearchThread::AliasMap plainAliases;
    CGlobalSearchThread::AliasMap archivedAliases;

private:
    static void Fail(const std::string& what)
    {
        std::fprintf(stderr, "global_search_bench: %s\n", what.c_str());
        std::exit(1);
    }

    // The base lines with the term put into a few lines that differ from list
    // to list.
    static void WriteList(const std::string& path, const std::vector<std::string>& baseLines, int seed)
    {
        std::ofstream out(path, std::ios::binary);
        const size_t count = baseLines.size();
        std::vector<size_t> marked;
        for (int k = 0; k < termsPerList; ++k)
            marked.push_back((static_cast<size_t>(seed) * 7919 + static_cast<size_t>(k) * 2749) % count);
        for (size_t n = 0; n < count; ++n) {
            std::string line = baseLines[n];
            if (std::find(marked.begin(), marked.end(), n) != marked.end())
                line.insert(line.size() - 1, std::string(" ") + termSpellings[n % std::size(termSpellings)]);
            out << line << '\n';
        }
        if (!out)
            Fail("cannot write " + path);
    }

    std::string m_directory;
};

class Bench {
public:
    Bench() : m_window(1, IWindow::desktopWindow(), nullptr, IRectangle(0, 0, 200, 100))
    {
        m_collector.handleEventsFor(&m_window);
    }
    ~Bench() { m_collector.stopHandlingEventsFor(&m_window); }

    // One run of the worker from its start to its end message.
    Figure Worker(const CGlobalSearchThread::AliasMap& aliases, long* filesSearched = nullptr)
    {
        CSearchInfo info;
        info.SetTerm(0, term).SetFlags(CSearchInfo::ignoreCase);
        m_collector.hits = 0;
        m_collector.filesSearched = 0;
        m_collector.done = false;
        const Clock::time_point start = Clock::now();
        CGlobalSearchThread worker(m_window.handle(), info, aliases);
        if (!worker.Start())
            return {};
        while (!m_collector.done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double milliseconds = MillisecondsSince(start);
        if (filesSearched)
            *filesSearched = m_collector.filesSearched;
        return {milliseconds, m_collector.hits};
    }

private:
    IFrameWindow m_window;
    Collector m_collector;
};

// Hands the search window its aliases, as the main window does.
class AliasOwner : public IFrameWindow, private IHandler {
public:
    explicit AliasOwner(const CGlobalSearchThread::AliasMap& aliases) : IFrameWindow(1), m_aliases(aliases)
    {
        handleEventsFor(this);
    }
    ~AliasOwner() override { stopHandlingEventsFor(this); }

private:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        if (event.eventId() != CGlobalSearchDlg::queryAliasesId)
            return false;
        *static_cast<CGlobalSearchDlg::AliasMap*>(event.parameter1().asPointer()) = m_aliases;
        return true;
    }

    CGlobalSearchDlg::AliasMap m_aliases;
};

// The search window from its start to its end, listing every hit; the hits
// are the lines of its result list but the one header.
Figure ListedInWindow(const std::string& listName)
{
    CGlobalSearchThread::AliasMap aliases;
    aliases.add(CAlias().SetSystem("Every line").SetListName(listName.c_str()));
    AliasOwner owner(aliases);
    CSearchInfo info;
    info.SetTerm(0, term).SetFlags(CSearchInfo::ignoreCase);
    CGlobalSearchDlg dialog(&owner, &info);
    dialog.show();
    const Clock::time_point start = Clock::now();
    dialog.OnStart();
    while (dialog.IsSearching())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double milliseconds = MillisecondsSince(start);
    const long lines = static_cast<long>(IListBox(CGlobalSearchDlg::resultListId, &dialog).count());
    return {milliseconds, std::max(0L, lines - 1)};
}

// A plain list of the given number of lines, each holding the term.
void WriteEveryLineAHit(const std::string& path, long lines)
{
    std::ofstream out(path, std::ios::binary);
    for (long n = 0; n < lines; ++n)
        out << "FAX" << n << ".ZIP  12345  01.02.98  " << termSpellings[n % std::size(termSpellings)]
            << " for line " << n << "\r\n";
}

// The unpacker the worker starts, run alone once per archive: what the
// member's extraction costs without anything of ours around it.
Figure UnpackerAlone(const std::vector<std::string>& archives, const std::string& target)
{
    const Clock::time_point start = Clock::now();
    for (const std::string& archive : archives) {
        if (!RunQuietly({"unzip", "-o", archive, memberName, "-d", target}))
            return {};
        fs::remove(target + "/" + memberName);
    }
    return {MillisecondsSince(start), 0};
}

Figure ZipgrepEach(const std::vector<std::string>& archives)
{
    Figure total{0, 0};
    for (const std::string& archive : archives) {
        const Figure one = CountCommand(std::string("zipgrep -i -c ") + term + " " + archive);
        if (one.hits < 0)
            return {};
        total.milliseconds += one.milliseconds;
        total.hits += one.hits;
    }
    return total;
}

void Report(const char* what, const Figure& ours, const char* anchor, const Figure& theirs, const char* missing)
{
    std::printf("%-14s %9.1f ms %6ld hits   %-26s", what, ours.milliseconds, ours.hits, anchor);
    if (theirs.hits < 0) {
        std::printf(" %s\n", missing);
        return;
    }
    std::printf(" %9.1f ms %6ld hits   ratio %5.2f%s\n", theirs.milliseconds, theirs.hits,
                ours.milliseconds / theirs.milliseconds, ours.hits == theirs.hits ? "" : "   HIT COUNTS DIFFER");
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 100;
    const long lines = argc > 2 ? std::atol(argv[2]) : 10000;
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    IApplication::current().setArgs(argc, argv);

    char pattern[] = "/tmp/vesk-global-search-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string directory = std::string(pattern) + "/";
    const Lists lists(directory, count, lines);
    // The default settings but for the two directories; the unpacker is the
    // default template.
    config.SetBBSListPath((directory + "lists/").c_str());
    config.SetTempListPath((directory + "temp/").c_str());
    fs::create_directory(directory + "temp");
    fs::create_directory(directory + "unpacked");

    const bool ugrep = OnPath("ugrep");
    const bool zipgrep = OnPath("zipgrep");
    const std::string all = Joined(lists.plain) + Joined(lists.archives);
    Bench bench;
    Figure whole, plain, archived, unpacker, ugrepWhole, ugrepSingle, ugrepPlain, ugrepArchived, zipgrepArchived;
    long filesSearched = 0;
    for (int run = 0; run < runs; ++run) {
        whole = Best(whole, bench.Worker(lists.aliases, &filesSearched));
        plain = Best(plain, bench.Worker(lists.plainAliases));
        archived = Best(archived, bench.Worker(lists.archivedAliases));
        unpacker = Best(unpacker, UnpackerAlone(lists.archives, directory + "unpacked"));
        if (ugrep) {
            ugrepWhole = Best(ugrepWhole, CountCommand(std::string("ugrep -z -c -i ") + term + all));
            ugrepSingle = Best(ugrepSingle, CountCommand(std::string("ugrep -J1 -z -c -i ") + term + all));
            ugrepPlain = Best(ugrepPlain, CountCommand(std::string("ugrep -c -i ") + term + Joined(lists.plain)));
            ugrepArchived =
                Best(ugrepArchived, CountCommand(std::string("ugrep -z -c -i ") + term + Joined(lists.archives)));
        }
        if (zipgrep)
            zipgrepArchived = Best(zipgrepArchived, ZipgrepEach(lists.archives));
    }
    const long fewHits = lines;
    const long manyHits = 2 * lines;
    WriteEveryLineAHit(directory + "lists/FEW.LST", fewHits);
    WriteEveryLineAHit(directory + "lists/MANY.LST", manyHits);
    IApplication::current().setUserResourceLibrary("VESK2");
    Figure windowFew, windowMany, grepFew, grepMany;
    for (int run = 0; run < runs; ++run) {
        windowFew = Best(windowFew, ListedInWindow("FEW.LST"));
        windowMany = Best(windowMany, ListedInWindow("MANY.LST"));
        grepFew = Best(grepFew, CountCommand(std::string("grep -i ") + term + " " + directory +
                                             "lists/FEW.LST | wc -l"));
        grepMany = Best(grepMany, CountCommand(std::string("grep -i ") + term + " " + directory +
                                               "lists/MANY.LST | wc -l"));
    }
    fs::remove_all(pattern);

    const char* noUgrep = "not installed (Debian package ugrep, scripts/bench-packages.txt)";
    std::printf("%d plain and %d ZIP-archived lists of %ld lines, term \"%s\", case ignored, best of %d runs\n",
                count, count, lines, term, runs);
    std::printf("the worker searched %ld files (lists and members)\n\n", filesSearched);
    Report("whole run", whole, "ugrep -z -c -i", ugrepWhole, noUgrep);
    Report("", whole, "ugrep -J1 -z -c -i", ugrepSingle, noUgrep);
    Report("plain part", plain, "ugrep -c -i", ugrepPlain, noUgrep);
    Report("archived part", archived, "ugrep -z -c -i", ugrepArchived, noUgrep);
    Report("", archived, "zipgrep -i -c, per archive", zipgrepArchived, "not installed (Debian package unzip)");

    if (unpacker.hits >= 0 && count > 0) {
        const double perMember = archived.milliseconds / count;
        const double unzipPerMember = unpacker.milliseconds / count;
        const double matchPerMember = plain.milliseconds / count;
        std::printf("\nwhere the archived part's time goes, per member:\n");
        std::printf("  all of it              %7.2f ms\n", perMember);
        std::printf("  unzip alone            %7.2f ms  (%4.1f%%)\n", unzipPerMember,
                    100 * unzipPerMember / perMember);
        std::printf("  searching (plain part) %7.2f ms  (%4.1f%%)\n", matchPerMember,
                    100 * matchPerMember / perMember);
        std::printf("  the rest, ours         %7.2f ms  (%4.1f%%)\n", perMember - unzipPerMember - matchPerMember,
                    100 * (perMember - unzipPerMember - matchPerMember) / perMember);
    }
    if (ugrepWhole.hits >= 0)
        std::printf("\nwhole run: %.2fx ugrep -z (goal: within 3x)\n", whole.milliseconds / ugrepWhole.milliseconds);

    std::printf("\nthe search window listing a list whose every line is a hit:\n");
    Report("window", windowFew, "grep -i | wc -l", grepFew, "did not run");
    Report("window", windowMany, "grep -i | wc -l", grepMany, "did not run");
    if (windowFew.milliseconds > 0)
        std::printf("twice the hits take %.2fx the time (at most 2 when it grows no faster than the hits)\n",
                    windowMany.milliseconds / windowFew.milliseconds);
    return 0;
}
