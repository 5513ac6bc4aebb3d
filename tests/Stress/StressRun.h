#pragma once
// StressRun: the trials of the stress program. Each trial lays out a
// scenario's old files in one work directory, runs its write in a forked
// child under one condition and kills the child at a random moment or right
// after one of its calls that change files, checks the files, lets the time
// pass that marks what a killed writer left as stale, sends the write again
// unhindered and checks the end.

#include "FileCallTrace.h"
#include "Scenario.h"
#include "SmallTmpfs.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

enum class Condition {
    crashPoint,  // the child dies right after its N-th call that changes a file, N = 1, 2, ...
    kill,        // only the kill
    sizeLimit,   // the files may not grow beyond a random size (SIGXFSZ ignored), and the kill
    fullDisk,    // a small tmpfs filled up to a few bytes, and the kill
};
// Under a size limit and on a full disk, half of the kills come right after
// a call drawn at random instead of at a random moment.

const char* ConditionName(Condition condition);

// What the trials of one scenario under one condition came to.
struct Tally {
    int trials = 0;
    int killed = 0;     // the kill came before the writer ended
    int failed = 0;     // the writer ended reporting a failed write
    int whole = 0;      // the writer ended reporting success
    int findings = 0;   // trials with at least one finding
};

class StressRun {
public:
    // The work directory is base/work; every trial starts it anew. With
    // everyWrite false, the crash points skip the writes inside a run of
    // writes to one file, whose crashes leave that file a little longer or
    // shorter than those at the run's first and last write, and nothing else.
    StressRun(const std::filesystem::path& base, unsigned seed, bool fullDiskPossible, bool everyWrite);

    // Learns the scenario's old and new files, how long an unhindered write
    // takes and the calls by which it changes files; false (with a message
    // printed) when that write fails.
    bool learn(Scenario& scenario);
    // The calls of the unhindered write that change files.
    long calls() const { return long(m_calls.size()); }
    // How many of them are crash points.
    long crashPoints() const { return long(m_crashPoints.size()); }
    // Findings in the order of those calls: a file that replaces another or
    // takes a name must be on the disk first, and its directory after.
    Findings checkCallOrder() const;
    // The trials; under the condition crashPoint one per crash point.
    Tally run(Scenario& scenario, Condition condition, int trials);

private:
    // One trial; its findings, each prefixed with what identifies the trial.
    Findings runTrial(Scenario& scenario, Condition condition, long trial, Tally& tally);

    // Where tmpfs can be mounted, the work directory lies on a roomy one,
    // which spares the trials the real disk's flushes.
    std::unique_ptr<SmallTmpfs> m_roomyTmpfs;
    std::filesystem::path m_work;
    std::filesystem::path m_traceFile;
    std::mt19937 m_random;
    long m_writeMicroseconds = 1000;
    std::vector<TracedCall> m_calls;
    std::vector<long> m_crashPoints;  // the numbers of the calls, from 1
    bool m_everyWrite;
};
