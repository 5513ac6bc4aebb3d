#pragma once
// CBrowserExitDlg: asked when a browser closes while files are still marked
// for request. It names the remote system and lets the user write the
// requests now, discard them, or keep the browser open. showModally returns
// 1 when the browser may close (written or discarded) and 2 when it stays
// open (cancelled, or the request could not be written; the map then holds
// what the writers left in it).

#include "Alias.h"
#include "ICommandHandler.h"
#include "IFrameWindow.h"
#include "ISortedMap.h"
#include "IStaticText.h"
#include "IString.h"
#include "RequestItem.h"

class CBrowserExitDlg : public IFrameWindow, public ICommandHandler {
public:
    static constexpr unsigned long dialogId = 50;
    static constexpr unsigned long systemTextId = 120;
    static constexpr unsigned long cityTextId = 122;
    static constexpr unsigned long discardCommand = 253;

    // Built from its template with the desktop as parent, centred, the
    // owner's help window associated. The map stays the caller's.
    CBrowserExitDlg(const CAlias& alias, ISortedMap<CRequestItem, IString>* requests, IWindow* owner);
    ~CBrowserExitDlg() override;

    // The alias's system name and city into the texts.
    void WriteData();

protected:
    bool command(ICommandEvent& event) override;

private:
    void OnOk();
    void OnCancel();
    void OnDiscard();

    IStaticText m_system;
    IStaticText m_city;
    CAlias m_alias;
    ISortedMap<CRequestItem, IString>* m_requests;
};
