#pragma once
// Scenario: one writer of user data as the stress program drives it. The
// program lays out the files as they are before the write, runs the write in
// a child that it kills at a random moment (or under a file-size limit, or on
// a full disk), checks what the child left, lets the write run again
// unhindered, as the user would after such a failure, and checks the end.

#include <filesystem>
#include <string>
#include <vector>

// What a trial found wrong, one line each.
using Findings = std::vector<std::string>;

// How a hindered write ended.
struct WriteOutcome {
    bool killed = false;   // the kill came before the writer ended
    int exitCode = 0;      // when it ended by itself: 0 written, else failed
    bool starved = false;  // it ran under a size limit or on a full disk
};

class Scenario {
public:
    virtual ~Scenario() = default;

    virtual std::string name() const = 0;
    // Lays out the files as they are before the write in dir, which is empty.
    virtual void prepare(const std::filesystem::path& dir) = 0;
    // Runs in a forked child: the write as the program does it; 0 when the
    // writer reported success.
    virtual int write(const std::filesystem::path& dir) = 0;
    // Called once, after an unhindered prepare and write in dir: what the
    // files are before and after a whole write.
    virtual void learn(const std::filesystem::path& dir, bool beforeWrite) = 0;
    // The size of the largest file the write produces; file-size limits are
    // drawn up to a little above it.
    virtual long largestFile() const = 0;
    // After a hindered write: every file is its old or its new complete
    // version, and a writer that ended by itself left no temporary file.
    virtual void checkHindered(const std::filesystem::path& dir, const WriteOutcome& outcome,
                               Findings& findings) const = 0;
    // After the write was sent again unhindered: the new version of every
    // file, each line or entry once, no temporary file or flag left.
    // hindered is how the hindered write ended.
    virtual void checkResent(const std::filesystem::path& dir, const WriteOutcome& hindered,
                             Findings& findings) const = 0;
};
