#pragma once
// CAliasContainerObj: the record of one alias in the alias list: the record's
// own copy of the alias, the state of the browser open for it, and the texts
// of the five columns (system name, address, date and size of the list file,
// list file name), computed when the record is made and when it is refreshed.

#include "Alias.h"
#include "IContainerObject.h"
#include "IString.h"
#include "IWindowHandle.h"

#include <optional>

class CAliasContainerObj : public IContainerObject {
public:
    explicit CAliasContainerObj(const CAlias& alias);
    ~CAliasContainerObj() override;

    // Recomputes the column texts, then shows them.
    void refresh() override;
    // Asks the container's parent, the main window, to open the list of the
    // record with the cursor (command 101).
    void handleOpen(IContainerControl* container) override;

    CAlias& Alias() { return m_alias; }
    const CAlias& Alias() const { return m_alias; }
    // Makes edited the alias, except for what a browser keeps in it (its
    // window, font, colours, area header, area-title and bookmark files),
    // which the alias dialog does not show. An edit waiting for the browser
    // is done with.
    CAliasContainerObj& ApplyEdit(const CAlias& edited);
    // An edit made while the browser was open: the browser works on the alias,
    // so the edit waits until it closes. Null when none waits.
    const CAlias* PendingEdit() const { return m_pendingEdit ? &*m_pendingEdit : nullptr; }
    CAliasContainerObj& SetPendingEdit(const CAlias& edited);

    // The frame of the browser open for this alias; 0 when none is.
    const IWindowHandle& BrowserHandle() const { return m_browser; }
    CAliasContainerObj& SetBrowserHandle(const IWindowHandle& browser);
    bool IsBrowserOpen() const { return m_browser.asUnsigned() != 0; }
    // The unpacked temporary copy of the list that the open browser shows; empty when none.
    const IString& TempListFile() const { return m_tempListFile; }
    CAliasContainerObj& SetTempListFile(const char* path);

    // The path of the list file that the date and size columns describe.
    static IString ListFilePath(const IString& listName);

private:
    friend class CAliasContainer;
    void computeColumnTexts();

    CAlias m_alias;
    std::optional<CAlias> m_pendingEdit;
    IWindowHandle m_browser;
    IString m_tempListFile;
    IString m_addressText;
    IString m_listFile;
    IString m_dateText;
    IString m_sizeText;
    IString m_systemName;
};
