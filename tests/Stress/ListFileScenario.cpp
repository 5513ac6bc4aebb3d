/*
 * The scenario saves the area titles and bookmarks of three aliases anew, writes ALIAS.DAT, and
 * then removes the list files that no alias names. learn runs first with beforeWrite true to
 * record the old ALIAS.DAT, ALIAS.BAK and the aliases without file names. It runs again after a
 * write that completed, to take the new contents from the files that the first alias names. The
 * checks then compare the directory against these recorded strings. Without both learn calls, the
 * checks compare against empty strings.
 */
#include "ListFileScenario.h"

#include "DirectorySnapshot.h"
#include "StoredAliases.h"
#include "TempDir.h"

#include "Alias.h"
#include "AliasFile.h"
#include "AreaTitleFile.h"
#include "BookmarkFile.h"
#include "Config.h"
#include "ISortedMap.h"

#include <algorithm>
#include <set>

namespace fs = std::filesystem;

namespace {

// That gives three aliases, each saved with 200 titles and 200 bookmarks at area numbers 10, 20,
// …, 2000.
constexpr int aliasCount = 3;
constexpr int entryCount = 200;

// These are the exact bytes that prepare writes; checkNamedFiles accepts a file only if it equals
// these bytes or the learned new ones.
const std::string oldTitles = "1 An old area\r\n";
const std::string oldBookmarks = "5 An old mark\r\n";

std::string Str(const IString& text)
{
    // Copies exactly length() bytes rather than stopping at a NUL.
    return std::string(static_cast<const char*>(text), text.length());
}

std::string ListDirectory(const fs::path& dir)
{
    // The trailing slash lets file names be appended straight to it, as prepare does here.
    return dir.string() + "/temp/";
}

// An alias as the list keeps it apart from the names of its list files.
std::string Unnamed(CAlias alias)
{
    // File names come from the clock and change from run to run, so both are blanked before
    // aliases are compared.
    alias.SetAreasFileName("").SetBookmarkFileName("");
    return Str(alias.AsLine());
}

}  // namespace

void ListFileScenario::prepare(const fs::path& dir)
{
    fs::create_directory(dir / "temp");
    std::string aliases;
    for (int number = 1; number <= aliasCount; ++number) {
        // For example, number 2 gives temp/0A1B2C32.LST and temp/0A1B2C42.BKM.
        const std::string areas = ListDirectory(dir) + "0A1B2C3" + std::to_string(number) + ".LST";
        const std::string marks = ListDirectory(dir) + "0A1B2C4" + std::to_string(number) + ".BKM";
        WriteFileBytes(areas, oldTitles);
        WriteFileBytes(marks, oldBookmarks);
        CAlias alias;
        alias.SetFidoAddr(("2:2476/" + std::to_string(number)).c_str()).SetSystem("A system");
        alias.SetAreasFileName(areas.c_str()).SetBookmarkFileName(marks.c_str());
        aliases += Str(alias.AsLine()) + "\r\n";
    }
    WriteFileBytes(dir / "ALIAS.DAT", aliases);
    // The backup content differs from every alias line, so checkHindered can tell the old backup
    // apart from a copy of the old ALIAS.DAT.
    WriteFileBytes(dir / "ALIAS.BAK", "the backup\r\n");
}

int ListFileScenario::write(const fs::path& dir)
{
    // Points the browser's list path at temp/ of this trial, so new list files land where the
    // checks look.
    config.SetTempListPath(ListDirectory(dir).c_str());
    std::vector<CAlias> aliases = ReadAliases(dir / "ALIAS.DAT");
    ISortedMap<CAreaTitle, IString> titles;
    ISortedMap<CBookmark, long> bookmarks;
    for (int entry = 1; entry <= entryCount; ++entry) {
        titles.add(CAreaTitle(("Area number " + std::to_string(entry)).c_str(), entry * 10));
        bookmarks.add(CBookmark(entry * 10, "a mark"));
    }
    // The loop goes by reference, so AliasFile::Write below receives the same objects the saves
    // were given. The first failed save returns 1 before ALIAS.DAT is touched.
    for (CAlias& alias : aliases) {
        if (!AreaTitleFile::Save(alias, titles) || !BookmarkFile::Save(alias, bookmarks))
            return 1;
    }
    if (!AliasFile::Write((dir.string() + "/ALIAS.DAT").c_str(), (dir.string() + "/ALIAS.BAK").c_str(),
                          Pointers(aliases)))
        return 1;
    // Removal runs only after ALIAS.DAT has been written, and only with the names that the written
    // aliases carry.
    AliasFile::RemoveUnnamedListFiles(AliasFile::ListFileNames(Pointers(aliases)));
    return 0;
}

void ListFileScenario::learn(const fs::path& dir, bool beforeWrite)
{
    if (beforeWrite) {
        m_oldAliasFile = ReadFileBytes(dir / "ALIAS.DAT");
        m_oldBackup = ReadFileBytes(dir / "ALIAS.BAK");
        m_aliases.clear();
        for (const CAlias& alias : ReadAliases(dir / "ALIAS.DAT"))
            m_aliases.push_back(Unnamed(alias));
        return;
    }
    // at(0) throws if ALIAS.DAT holds no alias. Every alias gets the same titles and bookmarks, so
    // the first alias's files stand for all of them.
    const CAlias alias = ReadAliases(dir / "ALIAS.DAT").at(0);
    m_newTitles = ReadFileBytes(Str(alias.AreasFileName()));
    m_newBookmarks = ReadFileBytes(Str(alias.BookmarkFileName()));
    m_largestFile = long(std::max({m_newTitles.size(), m_newBookmarks.size(), m_oldAliasFile.size()}));
}

bool ListFileScenario::holdsTheAliases(const fs::path& aliasFile) const
{
    std::vector<std::string> aliases;
    for (const CAlias& alias : ReadAliases(aliasFile))
        aliases.push_back(Unnamed(alias));
    // The lists are compared in order, so a dropped, added or reordered alias fails.
    return aliases == m_aliases;
}

void ListFileScenario::checkNamedFiles(const fs::path& dir, bool mayBeOld, bool mayBeNew, Findings& findings) const
{
    // If the alias lines differ, no named file is examined.
    if (!holdsTheAliases(dir / "ALIAS.DAT")) {
        findings.push_back("ALIAS.DAT does not hold the aliases apart from their list files");
        return;
    }
    for (const CAlias& alias : ReadAliases(dir / "ALIAS.DAT")) {
        // Each name is paired with its old version and its new version.
        const std::pair<const IString*, std::pair<const std::string*, const std::string*>> named[] = {
            {&alias.AreasFileName(), {&oldTitles, &m_newTitles}},
            {&alias.BookmarkFileName(), {&oldBookmarks, &m_newBookmarks}},
        };
        for (const auto& [name, versions] : named) {
            const std::string path = Str(*name);
            if (!fs::is_regular_file(path)) {
                findings.push_back("ALIAS.DAT names " + path + ", which is missing");
                continue;
            }
            const std::string bytes = ReadFileBytes(path);
            // A file passes only by matching a version it is allowed to be.
            if (!(mayBeOld && bytes == *versions.first) && !(mayBeNew && bytes == *versions.second))
                findings.push_back(path + " (" + std::to_string(bytes.size()) + " bytes) is neither version");
        }
    }
}

void ListFileScenario::checkHindered(const fs::path& dir, const WriteOutcome& outcome, Findings& findings) const
{
    // For example: a killed writer allows both versions, exit 0 allows only the new one, and exit
    // 1 allows only the old one.
    const bool mayBeOld = outcome.killed || outcome.exitCode != 0;
    const bool mayBeNew = outcome.killed || outcome.exitCode == 0;
    checkNamedFiles(dir, mayBeOld, mayBeNew, findings);
    const std::string backup = ReadFileBytes(dir / "ALIAS.BAK");
    // The backup may remain the old backup or hold the previous ALIAS.DAT, and nothing else.
    if (backup != m_oldBackup && backup != m_oldAliasFile)
        findings.push_back("ALIAS.BAK is neither the old backup nor the old ALIAS.DAT");
    // Temporary files are excused only when the writer was killed.
    if (!outcome.killed) {
        for (const auto& [path, bytes] : TakeSnapshot(dir)) {
            if (IsTemporary(path))
                findings.push_back(path + " left by a writer that ended by itself");
        }
    }
}

void ListFileScenario::checkResent(const fs::path& dir, const WriteOutcome&, Findings& findings) const
{
    // After the resend, only the new contents are accepted.
    checkNamedFiles(dir, false, true, findings);
    if (!holdsTheAliases(dir / "ALIAS.BAK"))
        findings.push_back("ALIAS.BAK does not hold the aliases");
    // The names are full paths, so each snapshot path is joined to dir before the lookup.
    const std::set<std::string> named = AliasFile::ListFileNames(Pointers(ReadAliases(dir / "ALIAS.DAT")));
    for (const auto& [path, bytes] : TakeSnapshot(dir)) {
        const std::string full = (dir / path).string();
        if (IsTemporary(path))
            findings.push_back("stray temporary file " + path + " after the next writer's clean-up");
        else if (path.rfind("temp/", 0) == 0 && !named.count(full))
            findings.push_back(path + " is left although no alias names it");
    }
}
