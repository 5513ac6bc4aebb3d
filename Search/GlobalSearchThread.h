#pragma once
// CGlobalSearchThread: the worker of the global search. It walks a copy of
// the chosen aliases in system-name order and searches each alias's list for
// the first term: a plain list line by line, an archived list member by
// member, each member unpacked through the configured unpacker into the
// directory G$ of the temporary-list directory, searched and removed. G$ is
// held by a descriptor from its creation and the unpacker works inside it,
// so that a name swapped in the temporary-list directory never leads the
// search or the unpacker to write, read or delete anything else. A stop
// ends a running unpacker too. It tells its window what it does and every hit by posted messages whose
// payloads are new heap objects the window owns, and it never touches a
// control. The last message of a run, searchDoneId, comes after the run has
// cleaned up: the matcher is gone and G$ is removed.

#include "Alias.h"
#include "GlobalSearchDlg.h"
#include "Thread.h"
#include "FileType.h"
#include "GenericSearch.h"
#include "ISortedMap.h"
#include "IPrivateDirectory.h"
#include "IWindowHandle.h"
#include "SearchInfo.h"

#include <memory>
#include <optional>
#include <vector>

class CGlobalSearchThread : public CThread {
public:
    using AliasMap = ISortedMap<CAlias, CAlias>;

    // The options and aliases are copied: the window may change its own
    // while the run goes on. The hits share the copy of their alias.
    CGlobalSearchThread(const IWindowHandle& window, const CSearchInfo& info, const AliasMap& aliases);
    ~CGlobalSearchThread() override;

    int Run() override;
    // Runs the search; when it throws, the run still ends as every run does:
    // the matcher and G$ go, then searchDoneId.
    int execute() override;

private:
    bool createMatcher();
    void deleteMatcher();
    bool prepareTemporaryDirectory();
    void removeTemporaryDirectory();
    using SharedAlias = std::shared_ptr<const CAlias>;

    // member: as the archive stores it; empty for a plain list.
    void searchFile(const SharedAlias& alias, const IString& path, const IString& fileName,
                    const IString& member);
    void searchArchive(const SharedAlias& alias, const IString& path, TFileType kind);
    void notify(CGlobalSearchDlg::Notification code) const;
    void notify(CGlobalSearchDlg::Notification code, const IString& text) const;

    std::unique_ptr<CGenericSearch> m_matcher;
    IWindowHandle m_window;
    CSearchInfo m_info;
    // In the map's order.
    std::vector<SharedAlias> m_aliases;
    std::optional<IPrivateDirectory> m_temporaryDirectory;
};
