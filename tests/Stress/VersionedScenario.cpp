/*
 * Checks a directory left by a hindered write, and later by a resend, against two snapshots that
 * learn stores: the files before an unhindered write and after it. Each check takes a fresh
 * snapshot, walks the union of the paths in all three and judges each path by the kind a virtual
 * hook gives it. Whole and backup files must match an allowed version byte for byte, a log is
 * reduced by logBlocks to a string of block letters that must be in an allowed set, and flags and
 * temporary files are checked for presence. Scanned files are compared afterwards as multisets of
 * the identities a hook gives them. Both snapshots must be learned before either check runs.
 */
#include "VersionedScenario.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The lines of a request block's header: a rule, the address, the system,
// the time, the date and a rule.
constexpr int logHeaderLines = 6;

// Whether text holds digits where shape holds '9' and the shape's other
// characters elsewhere, from pos on.
bool HasShapeAt(const std::string& text, size_t pos, const std::string& shape)
{
    // pos must not exceed text.size(); a shape that would run past the end never matches.
    if (text.size() - pos < shape.size())
        return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        const char c = text[pos + i];
        // A '9' takes any digit, and every other character only itself; the cast keeps isdigit
        // defined for bytes above 127.
        if (shape[i] == '9' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i])
            return false;
    }
    return true;
}

// The log's text with every time of day ("12:34:56") and date ("15.12.2026")
// made the same: two writes of one request differ there alone.
std::string WithoutTimes(std::string text)
{
    // Each match is overwritten with the shape itself, so "12:34:56" becomes "99:99:99" and
    // "15.12.2026" becomes "99.99.9999"; the length stays the same, so later positions do not
    // move.
    for (const std::string shape : {"99:99:99", "99.99.9999"}) {
        for (size_t pos = 0; pos < text.size(); ++pos) {
            if (HasShapeAt(text, pos, shape))
                text.replace(pos, shape.size(), shape);
        }
    }
    return text;
}

// The first lines of text (or all of it, when it has fewer).
std::string FirstLines(const std::string& text, int count)
{
    // Lines end in CRLF, and end moves past each one found. For "a\r\nb\r\nc" and count 2, end
    // goes to 3, then 6, giving "a\r\nb\r\n"; with count 3 the third search fails and the whole
    // text is returned. Count 0 gives the empty string.
    size_t end = 0;
    for (int line = 0; line < count && end != std::string::npos; ++line) {
        end = text.find("\r\n", end);
        if (end != std::string::npos)
            end += 2;
    }
    return end == std::string::npos ? text : text.substr(0, end);
}

// The union of the paths of all given snapshots, each once.
std::set<std::string> PathsOf(const std::initializer_list<const DirectorySnapshot*> snapshots)
{
    std::set<std::string> paths;
    for (const DirectorySnapshot* snapshot : snapshots) {
        for (const auto& [path, bytes] : *snapshot)
            paths.insert(path);
    }
    return paths;
}

const std::string* Find(const DirectorySnapshot& snapshot, const std::string& path)
{
    const auto found = snapshot.find(path);
    return found == snapshot.end() ? nullptr : &found->second;
}

bool SameVersion(const std::string* a, const std::string* b)
{
    // Both absent counts as the same version; one absent and one present never does.
    return a == nullptr ? b == nullptr : b != nullptr && *a == *b;
}

// A kill inside a write stops it at a page boundary of the file, and so
// does one that came after a write had run short of room on a full disk,
// before the writer cut it back; a write that would pass a file-size limit
// is never made. Either leaves the beginning of what the write adds, which
// the next writer completes.
bool CutShortByKill(const WriteOutcome& outcome)
{
    return outcome.killed;
}

// Whether a kill can have left the file at this length.
bool KillCanCutAt(const WriteOutcome& outcome, size_t length)
{
    // With 4096-byte pages, 8192 bytes qualifies and 8000 does not; a writer that was not killed
    // never qualifies.
    return outcome.killed && length % size_t(sysconf(_SC_PAGESIZE)) == 0;
}

std::string Describe(const std::string* bytes)
{
    return bytes ? std::to_string(bytes->size()) + " bytes" : "missing";
}

}  // namespace

// Called with true before the unhindered write and with false after it; the checks need both.
void VersionedScenario::learn(const fs::path& dir, bool beforeWrite)
{
    (beforeWrite ? m_before : m_after) = TakeSnapshot(dir);
}

long VersionedScenario::largestFile() const
{
    // 0 when the new version holds no files.
    long largest = 0;
    for (const auto& [path, bytes] : m_after)
        largest = std::max(largest, long(bytes.size()));
    return largest;
}

VersionedScenario::Kind VersionedScenario::kindOf(const std::string& relativePath) const
{
    // This version returns only temporary, backup or whole, and backup only when an overriding
    // backedUpFile names a file.
    if (IsTemporary(relativePath))
        return Kind::temporary;
    return backedUpFile(relativePath).empty() ? Kind::whole : Kind::backup;
}

std::string VersionedScenario::backedUpFile(const std::string&) const
{
    return std::string();
}

std::string VersionedScenario::identity(const std::string&, const std::string& bytes) const
{
    return bytes;
}

bool VersionedScenario::bestEffort(const std::string&) const
{
    return false;
}

bool VersionedScenario::isCutAddition(const std::string& path, const DirectorySnapshot& now) const
{
    const std::string* present = Find(now, path);
    const std::string* old = Find(m_before, path);
    const std::string* fresh = Find(m_after, path);
    if (!present || !fresh)
        return false;
    const size_t oldSize = old ? old->size() : 0;
    // The new version must begin with the old one (an absent old file counts as empty), and the
    // present file must be a prefix of the new version, strictly longer than the old and strictly
    // shorter than the new. With old 100 bytes and new 9000, a present 4096-byte prefix qualifies;
    // 100 or 9000 bytes do not.
    return fresh->compare(0, oldSize, old ? *old : std::string()) == 0 && present->size() > oldSize &&
           present->size() < fresh->size() && fresh->compare(0, present->size(), *present) == 0;
}

bool VersionedScenario::bestEffortMayBeOld(const std::string& relativePath, const WriteOutcome& outcome) const
{
    return outcome.starved && bestEffort(relativePath);
}

std::multiset<std::string> VersionedScenario::expectedScanned(bool withBestEffort) const
{
    std::multiset<std::string> expected;
    for (const auto& [path, bytes] : m_after) {
        if (kindOf(path) == Kind::scanned && !m_before.count(path) && (withBestEffort || !bestEffort(path)))
            expected.insert(identity(path, bytes));
    }
    return expected;
}

void VersionedScenario::checkHindered(const fs::path& dir, const WriteOutcome& outcome, Findings& findings) const
{
    const DirectorySnapshot now = TakeSnapshot(dir);
    // A killed writer may have left either version; one that ended by itself left the old on
    // failure and the new on success.
    const bool mayBeOld = outcome.killed || outcome.exitCode != 0;
    const bool mayBeNew = outcome.killed || outcome.exitCode == 0;
    for (const std::string& path : PathsOf({&m_before, &m_after, &now})) {
        switch (kindOf(path)) {
        case Kind::whole:
        case Kind::backup:
            // A file grown by the beginning of its addition and cut at a page boundary after a
            // kill is accepted without comparing versions.
            if (!(isCutAddition(path, now) && KillCanCutAt(outcome, now.at(path).size())))
                checkWhole(path, now, mayBeOld || bestEffortMayBeOld(path, outcome), mayBeNew, findings);
            break;
        case Kind::log: {
            // Every allowed string here has at most one letter: W when the write may have
            // finished, H or nothing when it may have failed, nothing also for a best-effort log
            // of a starved write, and C only after a kill.
            std::set<std::string> allowed;
            if (mayBeNew)
                allowed.insert("W");
            if (mayBeOld)
                allowed.insert("H");
            if (mayBeOld || bestEffortMayBeOld(path, outcome))
                allowed.insert("");
            if (CutShortByKill(outcome))
                allowed.insert("C");
            checkLog(path, now, allowed, findings);
            break;
        }
        case Kind::flag:
        case Kind::temporary:
            // Only paths absent before are judged, so a flag or temporary file already in the old
            // version does not count.
            if (!outcome.killed && now.count(path) && !m_before.count(path))
                findings.push_back(path + " left by a writer that ended by itself");
            break;
        case Kind::scanned:
            break;
        }
    }

    const std::multiset<std::string> expected = expectedScanned();
    const std::vector<std::string> found = newScanned(now);
    for (const std::string& id : found) {
        if (!expected.count(id))
            findings.push_back("a new file (" + std::to_string(id.size()) + " bytes) that no whole write makes");
    }
    // mayBeNew is false only for a writer that ended by itself with a failure, which may add no
    // scanned file at all.
    if (!mayBeNew && !found.empty())
        findings.push_back(std::to_string(found.size()) + " new scanned file(s) after a failed write");
    const std::multiset<std::string> present(found.begin(), found.end());
    // Each identity once; those not expected at all were already reported above.
    for (const std::string& id : std::set<std::string>(present.begin(), present.end())) {
        if (expected.count(id) && present.count(id) > expected.count(id))
            findings.push_back("a scanned file is there " + std::to_string(present.count(id)) + " times");
    }
    // A write that ended by itself and succeeded made every one of them,
    // but for those that are best effort when it ran short of room.
    if (!outcome.killed && outcome.exitCode == 0) {
        // When the write ran short of room, withBestEffort is false, so only the files that are
        // not best effort are demanded.
        const std::multiset<std::string> made = expectedScanned(!outcome.starved);
        for (const std::string& id : std::set<std::string>(made.begin(), made.end())) {
            if (present.count(id) < made.count(id))
                findings.push_back("a whole write lacks a new file (" + std::to_string(id.size()) + " bytes)");
        }
    }
}

void VersionedScenario::checkResent(const fs::path& dir, const WriteOutcome& hindered, Findings& findings) const
{
    const DirectorySnapshot now = TakeSnapshot(dir);
    for (const std::string& path : PathsOf({&m_before, &m_after, &now})) {
        switch (kindOf(path)) {
        case Kind::whole:
            checkWhole(path, now, false, true, findings);
            break;
        case Kind::backup:
            // A backup equal to the new version of the file it backs up is accepted; otherwise it
            // must be the backup's own new version.
            if (!SameVersion(Find(now, path), Find(m_after, backedUpFile(path))))
                checkWhole(path, now, false, true, findings);
            break;
        case Kind::log:
            // What the hindered write left, and the resend's whole block.
            checkLog(path, now, {"W", "WW", "HW", CutShortByKill(hindered) ? "CW" : "W"}, findings);
            break;
        case Kind::flag:
            if (now.count(path))
                findings.push_back(path + " still there after the resend");
            break;
        case Kind::temporary:
            // Checked whether or not the hindered writer left the file, since the resend's writer
            // cleans up.
            if (now.count(path))
                findings.push_back("stray temporary file " + path + " after the next writer's clean-up");
            break;
        case Kind::scanned:
            break;
        }
    }

    const std::multiset<std::string> expected = expectedScanned();
    const std::vector<std::string> found = newScanned(now);
    const std::multiset<std::string> present(found.begin(), found.end());
    // Each expected identity must be there exactly as often as a whole write makes it.
    for (const std::string& id : std::set<std::string>(expected.begin(), expected.end())) {
        const size_t count = present.count(id);
        if (count < expected.count(id))
            findings.push_back("a scanned file of the request is missing after the resend");
        else if (count > expected.count(id))
            findings.push_back("a scanned file of the request is there " + std::to_string(count) +
                               " times after the resend");
    }
    // Iterates the multiset, so an unexpected identity present twice is reported twice.
    for (const std::string& id : present) {
        if (!expected.count(id))
            findings.push_back("a new file (" + std::to_string(id.size()) + " bytes) that no whole write makes");
    }
}

void VersionedScenario::checkWhole(const std::string& path, const DirectorySnapshot& now, bool mayBeOld,
                                   bool mayBeNew, Findings& findings) const
{
    const std::string* present = Find(now, path);
    const std::string* old = Find(m_before, path);
    const std::string* fresh = Find(m_after, path);
    // Either allowed version suffices; with both flags false every state is a finding.
    if ((mayBeOld && SameVersion(present, old)) || (mayBeNew && SameVersion(present, fresh)))
        return;
    // For example "a.cfg is 10 bytes, neither its old version (missing) nor its new version (20
    // bytes)"; with one flag false only the other version is named.
    findings.push_back(path + " is " + Describe(present) + ", neither its " +
                       (mayBeOld ? "old version (" + Describe(old) + ")" : std::string()) +
                       (mayBeOld && mayBeNew ? " nor its " : "") +
                       (mayBeNew ? "new version (" + Describe(fresh) + ")" : std::string()));
}

std::string VersionedScenario::logBlocks(const std::string& path, const DirectorySnapshot& now) const
{
    const std::string present = Find(now, path) ? *Find(now, path) : std::string();
    const std::string old = Find(m_before, path) ? *Find(m_before, path) : std::string();
    const std::string after = Find(m_after, path) ? *Find(m_after, path) : std::string();
    // The old content must survive unchanged at the start; an absent log counts as empty, so a
    // lost non-empty log gives "?".
    if (present.compare(0, old.size(), old) != 0)
        return "?";
    const std::string added = WithoutTimes(present.substr(old.size()));
    // The block a whole write appends is the new version's tail beyond the old length; std::min
    // keeps substr in range when the new version is shorter.
    const std::string block = WithoutTimes(after.substr(std::min(old.size(), after.size())));
    const std::string header = FirstLines(block, logHeaderLines);
    std::string blocks;
    const std::string rule = FirstLines(block, 1);
    // A block begins at a copy of the block's first line, the rule; the end of the text counts
    // too, so the last block needs nothing after it.
    const auto startsBlock = [&](size_t pos) {
        return pos == added.size() || (!rule.empty() && added.compare(pos, rule.size(), rule) == 0);
    };
    // Each branch advances pos by at least one byte, so the loop ends: W by the block's length, H
    // by the header's, C to a resume point beyond pos.
    for (size_t pos = 0; pos < added.size();) {
        size_t same = 0;
        // same is the length of the common beginning of the rest of the text and the block.
        while (same < block.size() && pos + same < added.size() && added[pos + same] == block[same])
            ++same;
        const size_t next = pos + same;
        if (!block.empty() && same == block.size()) {
            blocks += "W";
            pos = next;
        } else if (!header.empty() && same >= header.size() && startsBlock(pos + header.size())) {
            blocks += "H";
            pos += header.size();
        } else if (same > 0) {
            // The beginning of a block, cut short somewhere in what agrees
            // with it. The next writer starts on a line of its own: after the
            // line end it puts there (only the LF when the cut came between
            // CR and LF), or on the cut line itself when that line is the
            // beginning of its block's first.
            size_t resumed = std::string::npos;
            // Tries the longest cut first, moving back one byte at a time until a point is found
            // where the next writer can have resumed.
            for (size_t cut = next; cut > pos && resumed == std::string::npos; --cut) {
                // Whether the cut part already ends with a whole line end, so that the writer adds
                // none.
                const bool cutAtLineEnd = cut >= pos + 2 && added.compare(cut - 2, 2, "\r\n") == 0;
                const size_t lineFeed = added.rfind('\n', cut - 1);
                // The start of the line in which the cut falls, but never before pos.
                const size_t cutLine = lineFeed == std::string::npos || lineFeed < pos ? pos : lineFeed + 1;
                // Four cases in turn: the cut is the end of the text, or the cut part ends a line
                // and a block follows; the cut fell between CR and LF and the writer added the LF;
                // the writer added CRLF after the cut line; or a block's rule begins at the start
                // of the cut line.
                if (cut == added.size() || (cutAtLineEnd && startsBlock(cut)))
                    resumed = cut;
                else if (added[cut - 1] == '\r' && added.compare(cut, 1, "\n") == 0 && startsBlock(cut + 1))
                    resumed = cut + 1;
                else if (!cutAtLineEnd && added.compare(cut, 2, "\r\n") == 0 && startsBlock(cut + 2))
                    resumed = cut + 2;
                else if (!cutAtLineEnd && cutLine > pos && startsBlock(cutLine))
                    resumed = cutLine;
            }
            // No cut lets a block or the end follow, so the text is no cut-short block.
            if (resumed == std::string::npos)
                return "?";
            blocks += "C";
            pos = resumed;
        } else {
            return "?";
        }
    }
    return blocks;
}

void VersionedScenario::checkLog(const std::string& path, const DirectorySnapshot& now,
                                 const std::set<std::string>& allowed, Findings& findings) const
{
    const std::string blocks = logBlocks(path, now);
    // The empty string is in the set when no addition is allowed, and then an unchanged log
    // passes.
    if (allowed.count(blocks))
        return;
    if (blocks == "?")
        findings.push_back(path + " lost lines it had or holds a part of a request block, or one that a whole "
                                  "write does not add");
    else if (blocks.empty())
        findings.push_back(path + " took no lines from a whole write");
    else
        findings.push_back(path + " took the blocks " + blocks + " (W whole, H header alone)");
}

std::vector<std::string> VersionedScenario::newScanned(const DirectorySnapshot& now) const
{
    std::vector<std::string> identities;
    // One identity per new scanned file, in the snapshot's order and with duplicates kept, so
    // callers can count them.
    for (const auto& [path, bytes] : now) {
        if (kindOf(path) == Kind::scanned && !m_before.count(path))
            identities.push_back(identity(path, bytes));
    }
    return identities;
}
