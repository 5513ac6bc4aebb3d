#include "StressRun.h"

#include "DirectorySnapshot.h"
#include "FileGrowthLimit.h"
#include "ForkedChild.h"
#include "SmallTmpfs.h"
#include "TempDir.h"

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

// The directory a relative path lies in, as the trace names directories.
std::string DirectoryOf(const std::string& relativePath)
{
    const size_t slash = relativePath.rfind('/');
    return slash == std::string::npos ? "." : relativePath.substr(0, slash);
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
    case Condition::crashPoint:
        return "crash point";
    case Condition::kill:
        return "kill";
    case Condition::sizeLimit:
        return "size limit";
    case Condition::fullDisk:
        return "full tmpfs";
    }
    return "";
}

StressRun::StressRun(const fs::path& base, unsigned seed, bool fullDiskPossible, bool everyWrite)
    : m_work(base / "work"), m_traceFile(base / "trace"), m_random(seed), m_everyWrite(everyWrite)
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

    Recreate(m_work);
    scenario.prepare(m_work);
    {
        ForkedChild child([&](ForkedChild::Line&) {
            StartFileCallTrace(m_work, 0);
            const int exitCode = scenario.write(m_work);
            WriteFileBytes(m_traceFile, TraceAsText(StopFileCallTrace()));
            return exitCode;
        });
        if (child.exitCode() != 0) {
            std::cout << scenario.name() << ": the traced write failed\n";
            return false;
        }
    }
    m_calls = TraceFromText(ReadFileBytes(m_traceFile));
    m_crashPoints.clear();
    const auto isWriteTo = [this](size_t i, const std::string& path) {
        return i < m_calls.size() && m_calls[i].call == FileCall::write && m_calls[i].path == path;
    };
    for (size_t i = 0; i < m_calls.size(); ++i) {
        const bool insideRun = i > 0 && isWriteTo(i - 1, m_calls[i].path) && isWriteTo(i, m_calls[i].path) &&
                               isWriteTo(i + 1, m_calls[i].path);
        if (m_everyWrite || !insideRun)
            m_crashPoints.push_back(long(i) + 1);
    }
    return true;
}

Findings StressRun::checkCallOrder() const
{
    Findings findings;
    for (size_t i = 0; i < m_calls.size(); ++i) {
        const TracedCall& rename = m_calls[i];
        if (rename.call != FileCall::rename || !rename.done)
            continue;
        // Only a file this write made, whose content may still be in memory.
        long lastWrite = -1;
        long lastSync = -1;
        for (size_t j = 0; j < i; ++j) {
            if (m_calls[j].path != rename.path)
                continue;
            if (m_calls[j].call == FileCall::write || m_calls[j].call == FileCall::truncate)
                lastWrite = long(j);
            else if (m_calls[j].call == FileCall::fsync)
                lastSync = long(j);
        }
        if (lastWrite < 0)
            continue;
        const std::string what = "the rename of " + rename.path + " to " + rename.target;
        if (lastSync < lastWrite)
            findings.push_back(what + " comes before the file is synced");
        const std::string directory = DirectoryOf(rename.target);
        const bool directorySynced = std::any_of(m_calls.begin() + long(i) + 1, m_calls.end(), [&](const TracedCall& call) {
            return call.call == FileCall::fsync && call.path == directory;
        });
        if (!directorySynced)
            findings.push_back(what + " is not followed by a sync of its directory");
    }
    return findings;
}

Tally StressRun::run(Scenario& scenario, Condition condition, int trials)
{
    Tally tally;
    for (int trial = 0; trial < trials; ++trial) {
        const Findings findings = runTrial(scenario, condition, trial, tally);
        ++tally.trials;
        if (findings.empty())
            continue;
        ++tally.findings;
        const std::string which = condition == Condition::crashPoint
                                      ? "after call " + std::to_string(m_crashPoints[size_t(trial)])
                                      : "trial " + std::to_string(trial);
        for (const std::string& finding : findings)
            std::cout << "  FINDING " << scenario.name() << ", " << ConditionName(condition) << ", " << which << ": "
                      << finding << "\n";
    }
    fs::remove_all(m_work);
    return tally;
}

Findings StressRun::runTrial(Scenario& scenario, Condition condition, long trial, Tally& tally)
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

    // A kill at any moment of a write, or a little after it, or right after
    // one of its calls.
    const long delay = std::uniform_int_distribution<long>(0, m_writeMicroseconds * 5 / 4)(m_random);
    const long limit = std::uniform_int_distribution<long>(0, scenario.largestFile() * 5 / 4)(m_random);
    long crashAfter = 0;
    if (condition == Condition::crashPoint)
        crashAfter = m_crashPoints.at(size_t(trial));
    else if (condition != Condition::kill && std::bernoulli_distribution()(m_random))
        crashAfter = std::uniform_int_distribution<long>(1, std::max(calls(), 1L))(m_random);
    WriteOutcome outcome;
    outcome.starved = condition == Condition::sizeLimit || condition == Condition::fullDisk;
    {
        ForkedChild child([&](ForkedChild::Line& line) {
            std::optional<FileGrowthLimit> fileSize;
            if (condition == Condition::sizeLimit)
                fileSize.emplace(rlim_t(limit));
            if (crashAfter > 0)
                StartFileCallTrace(m_work, crashAfter);
            line.report();
            return scenario.write(m_work);
        });
        if (!child.awaitReport())
            return {"the writer's child did not start"};
        if (crashAfter == 0) {
            usleep(useconds_t(delay));
            child.kill(SIGKILL);
        }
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
