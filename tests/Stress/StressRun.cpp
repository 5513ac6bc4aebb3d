#include "StressRun.h"

#include "DirectorySnapshot.h"
#include "FileGrowthLimit.h"
#include "ForkedChild.h"
#include "SmallTmpfs.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Busy flags count as left by a dead program after twelve hours, temporary
// files after one: the time that passes before the resend.
constexpr std::time_t timePassing = 13 * 3600;

// Large enough for every scenario's files; the filling leaves a few blocks.
constexpr unsigned long tmpfsSize = 4 * 1024 * 1024;
constexpr unsigned long roomyTmpfsSize = 64 * 1024 * 1024;
constexpr unsigned long tmpfsBlock = 4096;

// The unhindered writes timed to place the kills.
constexpr int timedWrites = 3;

void Recreate(const fs::path& dir)
{
    fs::remove_all(dir);
    fs::create_directory(dir);
}

// Runs the write in a child and waits for its end: its exit code, or 128 + the
// signal that ended it.
int WriteInChild(Scenario& scenario, const fs::path& dir)
{
    ForkedChild child([&](ForkedChild::Line&) { return scenario.write(dir); });
    return child.exitCode();
}

// What the kill and the resend leave: flags and temporary files a killed
// writer left are aged as if the mailer's twelve hours had passed.
void LetTimePass(const fs::path& dir)
{
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
        const std::string path = entry.path().string();
        if (entry.is_regular_file() && (IsTemporary(path) || HasExtension(path, ".bsy")))
            Backdate(entry.path(), timePassing);
    }
}

}  // namespace

const char* ConditionName(Condition condition)
{
    switch (condition) {
    case Condition::kill:
        return "kill";
    case Condition::sizeLimit:
        return "size limit";
    case Condition::fullDisk:
        return "full tmpfs";
    }
    return "";
}

StressRun::StressRun(const fs::path& base, unsigned seed, bool fullDiskPossible)
    : m_work(base / "work"), m_random(seed)
{
    if (fullDiskPossible)
        m_roomyTmpfs = std::make_unique<SmallTmpfs>(base, roomyTmpfsSize);
}

bool StressRun::learn(Scenario& scenario)
{
    long slowest = 0;
    for (int run = 0; run < timedWrites; ++run) {
        Recreate(m_work);
        scenario.prepare(m_work);
        scenario.learn(m_work, true);
        // Timed as the kills are placed: from the moment the child is ready.
        ForkedChild child([&](ForkedChild::Line& line) {
            line.report();
            return scenario.write(m_work);
        });
        child.awaitReport();
        const auto start = std::chrono::steady_clock::now();
        const int exitCode = child.exitCode();
        const auto took = std::chrono::steady_clock::now() - start;
        if (exitCode != 0) {
            std::cout << scenario.name() << ": an unhindered write failed (exit " << exitCode << ")\n";
            return false;
        }
        slowest = std::max(slowest, long(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
        scenario.learn(m_work, false);
    }
    m_writeMicroseconds = std::max(slowest, 100L);
    return true;
}

Tally StressRun::run(Scenario& scenario, Condition condition, int trials)
{
    Tally tally;
    for (int trial = 0; trial < trials; ++trial) {
        const Findings findings = runTrial(scenario, condition, tally);
        ++tally.trials;
        if (findings.empty())
            continue;
        ++tally.findings;
        for (const std::string& finding : findings)
            std::cout << "  FINDING " << scenario.name() << ", " << ConditionName(condition) << ", trial " << trial
                      << ": " << finding << "\n";
    }
    fs::remove_all(m_work);
    return tally;
}

Findings StressRun::runTrial(Scenario& scenario, Condition condition, Tally& tally)
{
    Recreate(m_work);
    std::unique_ptr<SmallTmpfs> tmpfs;
    if (condition == Condition::fullDisk) {
        tmpfs = std::make_unique<SmallTmpfs>(m_work, tmpfsSize);
        if (!tmpfs->mounted())
            return {"the tmpfs could not be mounted"};
    }
    scenario.prepare(m_work);
    if (tmpfs)
        tmpfs->fillUp(std::uniform_int_distribution<unsigned long>(0, 3)(m_random) * tmpfsBlock);

    // A kill at any moment of a write, or a little after it.
    const long delay = std::uniform_int_distribution<long>(0, m_writeMicroseconds * 5 / 4)(m_random);
    const long limit = std::uniform_int_distribution<long>(0, scenario.largestFile() * 5 / 4)(m_random);
    WriteOutcome outcome;
    {
        ForkedChild child([&](ForkedChild::Line& line) {
            std::optional<FileGrowthLimit> fileSize;
            if (condition == Condition::sizeLimit)
                fileSize.emplace(rlim_t(limit));
            line.report();
            return scenario.write(m_work);
        });
        if (!child.awaitReport())
            return {"the writer's child did not start"};
        usleep(useconds_t(delay));
        child.kill(SIGKILL);
        const int exitCode = child.exitCode();
        outcome.killed = exitCode == 128 + SIGKILL;
        outcome.exitCode = outcome.killed ? 0 : exitCode;
    }
    if (outcome.killed)
        ++tally.killed;
    else if (outcome.exitCode == 0)
        ++tally.whole;
    else
        ++tally.failed;

    Findings findings;
    if (tmpfs)
        tmpfs->makeRoom();
    scenario.checkHindered(m_work, outcome, findings);
    for (std::string& finding : findings)
        finding = "after the " + std::string(outcome.killed ? "kill" : outcome.exitCode ? "failed write" : "write") +
                  ": " + finding;

    LetTimePass(m_work);
    const int resent = WriteInChild(scenario, m_work);
    if (resent != 0)
        findings.push_back("the resend failed (exit " + std::to_string(resent) + ")");
    Findings afterResend;
    scenario.checkResent(m_work, afterResend);
    for (const std::string& finding : afterResend)
        findings.push_back("after the resend: " + finding);
    return findings;
}
