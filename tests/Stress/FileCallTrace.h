#pragma once
// FileCallTrace: the calls by which a process changes files (write,
// truncate, rename, link, unlink, fsync) on the files below one directory,
// seen by taking the place of the C library's functions in the stress
// program, whoever calls them: the platform's file functions, the ROSTER
// index, Qt. A trace records their order, and it can end the process right
// after the N-th of them, so that a writer can be cut at every one of its
// steps, the way databases are tested for crashes.
//
// Outside a trace the functions only pass the call on.

#include <filesystem>
#include <string>
#include <vector>

enum class FileCall { write, truncate, rename, link, unlink, fsync };

const char* FileCallName(FileCall call);

struct TracedCall {
    FileCall call;
    bool done;           // the call succeeded
    std::string path;    // relative to the directory; of a directory "." or "in"
    std::string target;  // the new name of a rename or link
};

// Starts a trace of the calls on the files below dir (and on dir itself) in
// this process. With crashAfter > 0 the process kills itself (SIGKILL)
// right after that call, whether it succeeded or not.
void StartFileCallTrace(const std::filesystem::path& dir, long crashAfter);
// Ends the trace; the calls it saw, in their order.
std::vector<TracedCall> StopFileCallTrace();

// A trace as lines of text, and back, to bring it from a child to its parent.
std::string TraceAsText(const std::vector<TracedCall>& calls);
std::vector<TracedCall> TraceFromText(const std::string& text);
