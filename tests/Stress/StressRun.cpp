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
#include <set>
#include <sys/mman.h>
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

// Room for the line of the call a child died at.
constexpr size_t crashedAtSize = 4096;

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

// Whether the name still holds what the calls from first on did to it: no
// later call renames it away or removes it.
bool KeepsItsName(const std::vector<TracedCall>& calls, size_t first, const std::string& path)
{
    return std::none_of(calls.begin() + long(first) + 1, calls.end(), [&](const TracedCall& call) {
        return call.done && call.path == path && (call.call == FileCall::rename || call.call == FileCall::unlink);
    });
}

// Findings for files changed in place that the writer leaves unsynced, for
// names it made whose directory it does not sync after, and for changes the
// trace cannot see. A file appended to and reported written must be on the
// disk, and so must the name of a file that the writer made.
void CheckSyncsInPlace(const std::vector<TracedCall>& calls, Findings& findings)
{
    const auto syncedAfter = [&](size_t i, const std::string& path) {
        return std::any_of(calls.begin() + long(i) + 1, calls.end(), [&](const TracedCall& call) {
            return call.call == FileCall::fsync && call.done && call.path == path;
        });
    };
    std::set<std::string> reported;
    for (size_t i = 0; i < calls.size(); ++i) {
        const TracedCall& call = calls[i];
        if (!call.done)
            continue;
        if (call.call == FileCall::unseen && reported.insert("u" + call.path).second) {
            findings.push_back(call.path + " is changed through " + call.target + ", which the trace cannot follow");
        } else if (call.call == FileCall::unseen) {
            continue;
        } else if ((call.call == FileCall::write || call.call == FileCall::truncate) && !IsTemporary(call.path) &&
                   KeepsItsName(calls, i, call.path) && !syncedAfter(i, call.path) &&
                   reported.insert("w" + call.path).second) {
            findings.push_back(call.path + " is changed in place and not synced after its last change");
        } else if (call.call == FileCall::create && KeepsItsName(calls, i, call.path) &&
                   !syncedAfter(i, DirectoryOf(call.path)) && reported.insert("c" + call.path).second) {
            findings.push_back(call.path + " is made and not followed by a sync of its directory");
        }
    }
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
    case Condition::starvedCrashPoint:
        return "limit+crash";
    case Condition::kill:
        return "kill";
    case Condition::sizeLimit:
        return "size limit";
    case Condition::fullDisk:
        return "full tmpfs";
    }
    return "";
}

StressRun::StressRun(const fs::path& base, unsigned seed, bool fullDiskPossible, bool everyCall)
    : m_work(base / "work"), m_traceFile(base / "trace"), m_random(seed), m_everyCall(everyCall)
{
    if (fullDiskPossible)
        m_roomyTmpfs = std::make_unique<SmallTmpfs>(base, roomyTmpfsSize);
    void* shared = mmap(nullptr, crashedAtSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared != MAP_FAILED)
        m_crashedAt = static_cast<char*>(shared);
}

StressRun::~StressRun()
{
    if (m_crashedAt)
        munmap(m_crashedAt, crashedAtSize);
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

    if (!traceWrite(scenario, 0, m_calls)) {
        std::cout << scenario.name() << ": the traced write failed\n";
        return false;
    }
    m_crashPoints = crashPointsOf(m_calls);
    // Each limit just below the size of a file after the write fails the
    // writes that reach it, in that file and every larger one.
    std::set<long> sizes;
    for (const auto& [path, bytes] : TakeSnapshot(m_work)) {
        if (!bytes.empty())
            sizes.insert(long(bytes.size()) - 1);
    }
    m_limits.assign(sizes.begin(), sizes.end());
    return true;
}

bool StressRun::traceWrite(Scenario& scenario, long limit, std::vector<TracedCall>& calls)
{
    Recreate(m_work);
    scenario.prepare(m_work);
    int exitCode;
    {
        ForkedChild child([&](ForkedChild::Line&) {
            std::optional<FileGrowthLimit> fileSize;
            if (limit > 0)
                fileSize.emplace(rlim_t(limit));
            StartFileCallTrace(m_work, 0);
            const int code = scenario.write(m_work);
            const std::vector<TracedCall> traced = StopFileCallTrace();
            fileSize.reset();
            WriteFileBytes(m_traceFile, TraceAsText(traced));
            return code;
        });
        exitCode = child.exitCode();
    }
    calls = TraceFromText(ReadFileBytes(m_traceFile));
    return exitCode == 0;
}

std::vector<CrashPoint> StressRun::crashPointsOf(const std::vector<TracedCall>& calls) const
{
    std::vector<CrashPoint> points;
    const auto isWriteTo = [&calls](size_t i, const std::string& path) {
        return i < calls.size() && calls[i].call == FileCall::write && calls[i].path == path;
    };
    std::set<std::string> temporaryFilesSeen;
    for (size_t i = 0; i < calls.size(); ++i) {
        const TracedCall& call = calls[i];
        const bool insideRun =
            i > 0 && isWriteTo(i - 1, call.path) && isWriteTo(i, call.path) && isWriteTo(i + 1, call.path);
        // A temporary file that nobody reads is there or not, whatever else
        // happened to it; a rename that gives it a real name shows.
        const bool onTemporaryOnly = IsTemporary(call.path) && (call.target.empty() || !call.done) &&
                                     !temporaryFilesSeen.insert(call.path).second;
        // A sync or a call that failed leaves the files as they were before
        // it; the order of the calls shows whether the syncs are right. What
        // the trace cannot see is a finding of the call order.
        const bool changesNothing = call.call == FileCall::fsync || call.call == FileCall::unseen || !call.done;
        // A kill inside a write that spans a page boundary leaves the file
        // ending there, in the middle of what it adds: the cut that the next
        // writer must complete.
        if (call.call == FileCall::write && call.done && call.crossesPage && !IsTemporary(call.path))
            points.push_back({long(i) + 1, true});
        if (m_everyCall || (!insideRun && !onTemporaryOnly && !changesNothing))
            points.push_back({long(i) + 1, false});
    }
    return points;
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
    CheckSyncsInPlace(m_calls, findings);
    return findings;
}

void StressRun::share(int part, int parts)
{
    m_part = part - 1;
    m_parts = parts;
}

Tally StressRun::run(Scenario& scenario, Condition condition, int trials)
{
    Tally tally;
    const auto mine = [this] { return m_trialsSeen++ % m_parts == m_part; };
    const auto report = [&](const Findings& findings, const std::string& which) {
        ++tally.trials;
        if (findings.empty())
            return;
        ++tally.findings;
        for (const std::string& finding : findings)
            std::cout << "  FINDING " << scenario.name() << ", " << ConditionName(condition) << ", " << which << ": "
                      << finding << "\n";
    };
    const auto where = [](CrashPoint point) {
        return std::string(point.inside ? "inside" : "after") + " call " + std::to_string(point.call);
    };
    if (condition == Condition::crashPoint) {
        for (CrashPoint point : m_crashPoints) {
            if (mine())
                report(runTrial(scenario, condition, point, 0, m_calls, tally), where(point));
        }
    } else if (condition == Condition::starvedCrashPoint) {
        for (long limit : m_limits) {
            std::vector<TracedCall> calls;
            traceWrite(scenario, limit, calls);
            for (CrashPoint point : crashPointsOf(calls)) {
                if (mine())
                    report(runTrial(scenario, condition, point, limit, calls, tally),
                           "limit " + std::to_string(limit) + ", " + where(point));
            }
        }
    } else {
        for (int trial = 0; trial < trials; ++trial) {
            const long limit = std::uniform_int_distribution<long>(0, scenario.largestFile() * 5 / 4)(m_random);
            if (mine())
                report(runTrial(scenario, condition, {}, limit, {}, tally), "trial " + std::to_string(trial));
        }
    }
    fs::remove_all(m_work);
    return tally;
}

Findings StressRun::runTrial(Scenario& scenario, Condition condition, CrashPoint point, long limit,
                             const std::vector<TracedCall>& expected, Tally& tally)
{
    const long crashAfter = point.call;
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
    const bool limited = condition == Condition::sizeLimit || condition == Condition::starvedCrashPoint;
    WriteOutcome outcome;
    outcome.starved = limited || condition == Condition::fullDisk;
    if (m_crashedAt)
        m_crashedAt[0] = '\0';
    {
        ForkedChild child([&](ForkedChild::Line& line) {
            std::optional<FileGrowthLimit> fileSize;
            if (limited)
                fileSize.emplace(rlim_t(limit));
            if (crashAfter > 0)
                StartFileCallTrace(m_work, crashAfter, point.inside, m_crashedAt, crashedAtSize);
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
    if (crashAfter > 0) {
        // A crash point that is not reached, or reached at another call,
        // tries nothing it claims.
        const std::string traced =
            crashAfter <= long(expected.size()) ? CallIdentity(expected[size_t(crashAfter) - 1]) : "no call";
        const std::vector<TracedCall> hit = TraceFromText(m_crashedAt ? m_crashedAt : "");
        if (!outcome.killed)
            findings.push_back("the writer ended by itself (exit " + std::to_string(outcome.exitCode) +
                               ") before its crash point, " + traced);
        else if (hit.size() != 1 || CallIdentity(hit.front()) != traced)
            findings.push_back("the crash point hit " + (hit.size() == 1 ? CallIdentity(hit.front()) : "no call") +
                               " where the traced write made " + traced);
    }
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
    scenario.checkResent(m_work, outcome, afterResend);
    for (const std::string& finding : afterResend)
        findings.push_back("after the resend: " + finding);
    return findings;
}
