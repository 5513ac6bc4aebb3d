#include "VersionedScenario.h"

#include <algorithm>
#include <set>

namespace fs = std::filesystem;

namespace {

// Every request block of the log starts with a rule of 78 dashes; the log
// indents its lines by two blanks.
const std::string logRule = "  " + std::string(78, '-') + "\r\n";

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
    return a == nullptr ? b == nullptr : b != nullptr && *a == *b;
}

std::string Describe(const std::string* bytes)
{
    return bytes ? std::to_string(bytes->size()) + " bytes" : "missing";
}

}  // namespace

void VersionedScenario::learn(const fs::path& dir, bool beforeWrite)
{
    (beforeWrite ? m_before : m_after) = TakeSnapshot(dir);
}

long VersionedScenario::largestFile() const
{
    long largest = 0;
    for (const auto& [path, bytes] : m_after)
        largest = std::max(largest, long(bytes.size()));
    return largest;
}

VersionedScenario::Kind VersionedScenario::kindOf(const std::string& relativePath) const
{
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

std::multiset<std::string> VersionedScenario::expectedScanned() const
{
    std::multiset<std::string> expected;
    for (const auto& [path, bytes] : m_after) {
        if (kindOf(path) == Kind::scanned && !m_before.count(path))
            expected.insert(identity(path, bytes));
    }
    return expected;
}

void VersionedScenario::checkHindered(const fs::path& dir, const WriteOutcome& outcome, Findings& findings) const
{
    const DirectorySnapshot now = TakeSnapshot(dir);
    const bool mayBeOld = outcome.killed || outcome.exitCode != 0;
    const bool mayBeNew = outcome.killed || outcome.exitCode == 0;
    for (const std::string& path : PathsOf({&m_before, &m_after, &now})) {
        switch (kindOf(path)) {
        case Kind::whole:
        case Kind::backup:
            checkWhole(path, now, mayBeOld, mayBeNew, findings);
            break;
        case Kind::log:
            checkLog(path, now, !mayBeOld, findings);
            break;
        case Kind::flag:
        case Kind::temporary:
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
    if (!mayBeNew && !found.empty())
        findings.push_back(std::to_string(found.size()) + " new scanned file(s) after a failed write");
    const std::multiset<std::string> present(found.begin(), found.end());
    for (const std::string& id : std::set<std::string>(present.begin(), present.end())) {
        if (expected.count(id) && present.count(id) > expected.count(id))
            findings.push_back("a scanned file is there " + std::to_string(present.count(id)) + " times");
    }
    // A write that ended by itself and succeeded made every one of them.
    if (!outcome.killed && outcome.exitCode == 0) {
        for (const std::string& id : std::set<std::string>(expected.begin(), expected.end())) {
            if (present.count(id) < expected.count(id))
                findings.push_back("a whole write lacks a new file (" + std::to_string(id.size()) + " bytes)");
        }
    }
}

void VersionedScenario::checkResent(const fs::path& dir, Findings& findings) const
{
    const DirectorySnapshot now = TakeSnapshot(dir);
    for (const std::string& path : PathsOf({&m_before, &m_after, &now})) {
        switch (kindOf(path)) {
        case Kind::whole:
            checkWhole(path, now, false, true, findings);
            break;
        case Kind::backup:
            if (!SameVersion(Find(now, path), Find(m_after, backedUpFile(path))))
                checkWhole(path, now, false, true, findings);
            break;
        case Kind::log:
            checkLog(path, now, true, findings);
            break;
        case Kind::flag:
            if (now.count(path))
                findings.push_back(path + " still there after the resend");
            break;
        case Kind::temporary:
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
    for (const std::string& id : std::set<std::string>(expected.begin(), expected.end())) {
        const size_t count = present.count(id);
        if (count < expected.count(id))
            findings.push_back("a scanned file of the request is missing after the resend");
        else if (count > expected.count(id))
            findings.push_back("a scanned file of the request is there " + std::to_string(count) +
                               " times after the resend");
    }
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
    if ((mayBeOld && SameVersion(present, old)) || (mayBeNew && SameVersion(present, fresh)))
        return;
    findings.push_back(path + " is " + Describe(present) + ", neither its " +
                       (mayBeOld ? "old version (" + Describe(old) + ")" : std::string()) +
                       (mayBeOld && mayBeNew ? " nor its " : "") +
                       (mayBeNew ? "new version (" + Describe(fresh) + ")" : std::string()));
}

void VersionedScenario::checkLog(const std::string& path, const DirectorySnapshot& now, bool mustHaveGrown,
                                 Findings& findings) const
{
    const std::string present = Find(now, path) ? *Find(now, path) : std::string();
    const std::string old = Find(m_before, path) ? *Find(m_before, path) : std::string();
    if (present.compare(0, old.size(), old) != 0) {
        findings.push_back(path + " lost or changed lines it had");
        return;
    }
    const std::string added = present.substr(old.size());
    if (added.empty()) {
        if (mustHaveGrown)
            findings.push_back(path + " took no lines from a whole write");
        return;
    }
    if (added.compare(0, logRule.size(), logRule) != 0 || added.size() < 2 ||
        added.compare(added.size() - 2, 2, "\r\n") != 0)
        findings.push_back(path + " holds a part of a request block");
}

std::vector<std::string> VersionedScenario::newScanned(const DirectorySnapshot& now) const
{
    std::vector<std::string> identities;
    for (const auto& [path, bytes] : now) {
        if (kindOf(path) == Kind::scanned && !m_before.count(path))
            identities.push_back(identity(path, bytes));
    }
    return identities;
}
