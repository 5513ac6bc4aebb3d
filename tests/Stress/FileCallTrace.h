#pragma once
// FileCallTrace: the calls by which a process changes files (write,
// truncate, rename, link, unlink, fsync, and the opens that create or empty
// a file) on the files below one directory, seen by taking the place of the
// C library's functions in the stress program, whoever calls them: the
// platform's file functions, the ROSTER index, Qt. A trace records their
// order, and it can end the process right after the N-th of them, or inside
// it where a kill stops a write, so that a writer can be cut at every one of
// its steps, the way databases are tested for crashes.
//
// A way of changing a file that the trace cannot follow call by call (a
// stdio stream opened for writing, a shared writable mapping, sendfile,
// copy_file_range, splice, an unnamed O_TMPFILE) is recorded as unseen:
// a writer that uses one is a finding, since its crash points would be blind.
//
// The stand-in for link can refuse hard links, as a file system without them
// does.
//
// Outside a trace the functions only pass the call on.

#include <filesystem>
#include <string>
#include <vector>

enum class FileCall { write, truncate, rename, link, unlink, fsync, create, unseen };

const char* FileCallName(FileCall call);

struct TracedCall {
    FileCall call;
    bool done;           // the call succeeded
    std::string path;    // relative to the directory; of a directory "." or "in"
    std::string target;  // the new name of a rename or link; what an unseen call was
    bool crossesPage = false;  // a write that spans a page boundary of its file
};

// Starts a trace of the calls on the files below dir (and on dir itself) in
// this process. With crashAfter > 0 the process kills itself (SIGKILL)
// right after that call, whether it succeeded or not; with inside, during
// it instead, as a kill stops a write: after the last page boundary of the
// file that the write spans. Before it dies it leaves the call it died at
// in crashedAt (TraceAsText's line, at most crashedAtSize bytes with the
// ending NUL), which may lie in memory shared with the parent.
void StartFileCallTrace(const std::filesystem::path& dir, long crashAfter, bool inside = false,
                        char* crashedAt = nullptr, std::size_t crashedAtSize = 0);
// Ends the trace; the calls it saw, in their order.
std::vector<TracedCall> StopFileCallTrace();

// From now on a hard link to a file below dir fails with EPERM, as on a file
// system without hard links; an empty dir makes them again.
void RefuseHardLinksBelow(const std::filesystem::path& dir);

// A trace as lines of text, and back, to bring it from a child to its parent.
std::string TraceAsText(const std::vector<TracedCall>& calls);
std::vector<TracedCall> TraceFromText(const std::string& text);
// The call as TraceAsText writes it, with the unique characters of a
// temporary name masked, which differ from run to run.
std::string CallIdentity(const TracedCall& call);
