// The stress program of the writers of user data: every writer runs in a
// child that dies right after each of its calls that change files in turn,
// and that is killed at random moments, under a file-size limit and on a
// full tmpfs; afterwards each file must be its old or its new complete
// version, nothing that a reference names may be missing, a request sent
// again may add no line twice, and no temporary file may be left once the
// next writer has cleaned up. The order of those calls in an unhindered
// write shows whether every file that takes a name was on the disk before,
// and its directory after.
//
//   writer_stress [--trials N] [--seed S] [--only TEXT] [--every-call 1] [--starved-crashes 1]
//                 [--starved-only TEXT] [--part K/N]
//
// --trials: trials per writer and condition with random kills (2 by default;
// the test command takes 1, a long run hundreds); the crash points are
// tried once each whatever it says. --only: the writers whose name holds
// TEXT. --every-call 1: a crash point at every call (by default not where a
// crash leaves what another one leaves: not after a sync or a failed call,
// of a run of writes to one file after its first and last only, of a
// temporary file that is not renamed into place after its first call only).
// --starved-crashes 1: the crash points also under each size limit just
// below the size of a file after a whole write, where the write fails
// part-way and takes back what it wrote. --starved-only: those crash points
// for the writers whose name holds TEXT alone. --part K/N: the K-th of N
// runs that share the trials, each taking every N-th trial in the order of
// a whole run (the test command runs the parts side by side, each within a
// test's time limit); the first part also checks the order of the calls. The
// wall clock stands still at one moment for every writer, so that each crash
// point hits the same call in every run. The exit code is 0 when no trial
// found anything.

#include "FrozenClock.h"
#include "Scenario.h"
#include "ScenarioList.h"
#include "SmallTmpfs.h"
#include "StressRun.h"
#include "TempDir.h"

#include "GuiApplication.h"
#include "IApplication.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <random>
#include <string>

namespace {

// 15 June 2026, 10:00 UTC: the moment the writers see. Ages are told from
// it: the stress program ages what a killed writer left from it too.
constexpr std::time_t frozenClock = 1781517600;

}  // namespace

int main(int argc, char** argv)
{
    int trials = 2;
    unsigned seed = std::random_device()();
    std::string only;
    bool everyCall = false;
    bool starvedCrashes = false;
    std::string starvedOnly;
    int part = 1;
    int parts = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--trials") == 0)
            trials = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seed") == 0)
            seed = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
        else if (std::strcmp(argv[i], "--only") == 0)
            only = argv[i + 1];
        else if (std::strcmp(argv[i], "--every-call") == 0)
            everyCall = std::atoi(argv[i + 1]) != 0;
        else if (std::strcmp(argv[i], "--starved-crashes") == 0)
            starvedCrashes = std::atoi(argv[i + 1]) != 0;
        else if (std::strcmp(argv[i], "--starved-only") == 0)
            starvedOnly = argv[i + 1];
        else if (std::strcmp(argv[i], "--part") != 0 || std::sscanf(argv[i + 1], "%d/%d", &part, &parts) != 2 ||
                 part < 1 || part > parts) {
            std::cerr << "usage: writer_stress [--trials N] [--seed S] [--only TEXT] [--every-call 1] [--starved-crashes 1]"
                         " [--starved-only TEXT] [--part K/N]\n";
            return 2;
        }
    }

    // Names made from the clock, and the calls that find them taken, are the
    // same in every run.
    FreezeWallClock(frozenClock);

    // Before Qt starts any thread.
    std::string why;
    const bool fullDisk = SmallTmpfs::EnterOwnMountNamespace(why);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    GuiApplication app(qtArgc, argv);
    IApplication::current().setArgs(qtArgc, argv).setUserResourceLibrary("VESK2");

    std::cout << "writer stress: " << trials << " trial(s) per writer and condition, seed " << seed << "\n";
    if (!fullDisk)
        std::cout << "NOTE: no full tmpfs (" << why << "); the full disk is tried by the file-size limit alone\n";
    std::cout << "Busy flags and temporary files left by a killed writer are aged by 13 hours before the resend,\n"
                 "as if the mailer's twelve hours (the flags) and the hour after which a temporary file is stale\n"
                 "had passed.\n";

    TempDir base;
    StressRun run(base.path(), seed, fullDisk, everyCall);
    run.share(part, parts);
    std::vector<Condition> everyCondition = {Condition::crashPoint, Condition::kill, Condition::sizeLimit};
    if (starvedCrashes)
        everyCondition.insert(everyCondition.begin() + 1, Condition::starvedCrashPoint);
    if (fullDisk)
        everyCondition.push_back(Condition::fullDisk);

    int passed = 0;
    int failed = 0;
    std::cout << std::left << std::setw(32) << "writer" << std::setw(12) << "condition" << std::right << std::setw(7)
              << "trials" << std::setw(8) << "killed" << std::setw(8) << "failed" << std::setw(8) << "whole"
              << std::setw(10) << "findings" << "\n";
    for (const std::unique_ptr<Scenario>& scenario : AllScenarios()) {
        if (!only.empty() && scenario->name().find(only) == std::string::npos)
            continue;
        std::vector<Condition> conditions = everyCondition;
        if (!starvedCrashes && !starvedOnly.empty() && scenario->name().find(starvedOnly) != std::string::npos)
            conditions.insert(conditions.begin() + 1, Condition::starvedCrashPoint);
        if (!run.learn(*scenario)) {
            ++failed;
            continue;
        }
        if (part == 1) {
            const Findings order = run.checkCallOrder();
            for (const std::string& finding : order)
                std::cout << "  FINDING " << scenario->name() << ", call order: " << finding << "\n";
            std::cout << std::left << std::setw(32) << scenario->name() << std::setw(12) << "call order" << std::right
                      << std::setw(7) << run.calls() << " calls, " << run.crashPoints() << " crash points, "
                      << order.size() << " finding(s)" << std::endl;
            passed += order.empty() ? 1 : 0;
            failed += order.empty() ? 0 : 1;
        }
        for (Condition condition : conditions) {
            const Tally tally = run.run(*scenario, condition, trials);
            std::cout << std::left << std::setw(32) << scenario->name() << std::setw(12) << ConditionName(condition)
                      << std::right << std::setw(7) << tally.trials << std::setw(8) << tally.killed << std::setw(8)
                      << tally.failed << std::setw(8) << tally.whole << std::setw(10) << tally.findings << std::endl;
            passed += tally.trials - tally.findings;
            failed += tally.findings;
        }
    }
    std::cout << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}
