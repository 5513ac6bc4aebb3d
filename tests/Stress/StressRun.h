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
    crashPoint,         // the child dies right after its N-th call that changes a file, N = 1, 2, ...,
                        // and inside each write that spans a page boundary, where a kill stops it
    starvedCrashPoint,  // the same under each size limit just below a file's new size: the
                        // steps of a write that fails part-way and takes back what it wrote
    kill,               // only the kill
    sizeLimit,          // the files may not grow beyond a random size (SIGXFSZ ignored), and the kill
    fullDisk,           // a small tmpfs filled up to a few bytes, and the kill
};

const char* ConditionName(Condition condition);

// What the trials of one scenario under one condition came to.
struct Tally {
    int trials = 0;
    int killed = 0;     // the kill came before the writer ended
    int failed = 0;     // the writer ended reporting a failed write
    int whole = 0;      // the writer ended reporting success
    int findings = 0;   // trials with at least one finding
};

// Where a crash-point trial ends the child: right after the call, or inside
// a write at the last page boundary that it spans.
struct CrashPoint {
    long call = 0;  // its number, from 1; 0 for none
    bool inside = false;
};

class StressRun {
public:
    // The work directory is base/work; every trial starts it anew. With
    // everyCall false, the crash points skip calls whose crash leaves what
    // another crash point leaves: syncs and calls that failed, the writes
    // inside a run of writes to one file (but for that file's length), and
    // every call on a temporary file after its first, but for a rename that
    // gives it a real name.
    StressRun(const std::filesystem::path& base, unsigned seed, bool fullDiskPossible, bool everyCall);
    ~StressRun();
    StressRun(const StressRun&) = delete;
    StressRun& operator=(const StressRun&) = delete;

    // Learns the scenario's old and new files, how long an unhindered write
    // takes and the calls by which it changes files; false (with a message
    // printed) when that write fails.
    bool learn(Scenario& scenario);
    // The calls of the unhindered write that change files.
    long calls() const { return long(m_calls.size()); }
    // How many of them are crash points.
    long crashPoints() const { return long(m_crashPoints.size()); }
    // Findings in the order of those calls: a file that replaces another or
    // takes a name must be on the disk first, and its directory after; a
    // file written in place must be synced after its last write, and the
    // directory of a file or directory made after it was made; no file may
    // change in a way the trace cannot see.
    Findings checkCallOrder() const;
    // The trials; under the crash conditions one per crash point. After
    // share(part, parts), only every parts-th of the trials in the order of
    // a whole run, from the part-th on (part counts from 1).
    Tally run(Scenario& scenario, Condition condition, int trials);
    void share(int part, int parts);

private:
    // One trial: the child dies at the crash point (or without one is killed
    // at a random moment), with the file-size limit under the conditions
    // that have one. A crash point the child does not reach, or where it
    // makes another call than traced, which are expected, is a finding. Its
    // findings, each prefixed with what identifies the trial.
    Findings runTrial(Scenario& scenario, Condition condition, CrashPoint point, long limit,
                      const std::vector<TracedCall>& expected, Tally& tally);
    // Prepares and runs the write in a child under the file-size limit (none
    // with 0), tracing the calls that change files; whether it succeeded.
    bool traceWrite(Scenario& scenario, long limit, std::vector<TracedCall>& calls);
    // Where to crash.
    std::vector<CrashPoint> crashPointsOf(const std::vector<TracedCall>& calls) const;

    // Where tmpfs can be mounted, the work directory lies on a roomy one,
    // which spares the trials the real disk's flushes.
    std::unique_ptr<SmallTmpfs> m_roomyTmpfs;
    std::filesystem::path m_work;
    std::filesystem::path m_traceFile;
    std::mt19937 m_random;
    long m_writeMicroseconds = 1000;
    std::vector<TracedCall> m_calls;
    std::vector<CrashPoint> m_crashPoints;
    // Memory shared with the children, where one leaves the call it died at.
    char* m_crashedAt = nullptr;
    bool m_everyCall;
    std::vector<long> m_limits;  // the file-size limits of starvedCrashPoint
    int m_part = 0;              // from 0
    int m_parts = 1;
    long m_trialsSeen = 0;       // of the whole run, taken or left to other parts
};
