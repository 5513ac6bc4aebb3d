#pragma once
// StressRun: the trials of the stress program. Each trial lays out a
// scenario's old files in one work directory, runs its write in a forked
// child under one condition and kills the child at a random moment, checks
// the files, lets the time pass that marks what a killed writer left as
// stale, sends the write again unhindered and checks the end.

#include "Scenario.h"
#include "SmallTmpfs.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>

enum class Condition {
    kill,       // only the kill
    sizeLimit,  // the files may not grow beyond a random size (SIGXFSZ ignored), and the kill
    fullDisk,   // a small tmpfs filled up to a few bytes, and the kill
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

class StressRun {
public:
    // The work directory is base/work; every trial starts it anew.
    StressRun(const std::filesystem::path& base, unsigned seed, bool fullDiskPossible);

    // Learns the scenario's old and new files and how long an unhindered
    // write takes; false (with a message printed) when that write fails.
    bool learn(Scenario& scenario);
    Tally run(Scenario& scenario, Condition condition, int trials);

private:
    // One trial; its findings, each prefixed with what identifies the trial.
    Findings runTrial(Scenario& scenario, Condition condition, Tally& tally);

    // Where tmpfs can be mounted, the work directory lies on a roomy one,
    // which spares the trials the real disk's flushes.
    std::unique_ptr<SmallTmpfs> m_roomyTmpfs;
    std::filesystem::path m_work;
    std::mt19937 m_random;
    long m_writeMicroseconds = 1000;
};
