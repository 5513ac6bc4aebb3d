#pragma once
// CGlobalChangesDlg: sets the request password and/or the TIC area of
// several files of a request map at once. The list shows the map's file
// names in the map's order; on OK every selected file whose change is ticked
// gets the password or TIC area exactly as entered, so an empty field clears
// it. The items change in place; their names, the map's keys, stay.
// showModally returns 1 after OK and 2 after Cancel.

#include "RequestItem.h"
#include "TicAreaCombo.h"

#include "ICommandHandler.h"
#include "IFrameWindow.h"
#include "IListBox.h"
#include "ISortedMap.h"
#include "IString.h"

class CGlobalChangesDlg : public IFrameWindow, public ICommandHandler {
public:
    static constexpr unsigned long dialogId = 44;
    static constexpr unsigned long listId = 119;
    static constexpr unsigned long passwordId = 125;
    static constexpr unsigned long ticAreaId = 237;
    static constexpr unsigned long setPasswordId = 338;
    static constexpr unsigned long setTicAreaId = 339;

    // Built from its template with the desktop as parent, centred, the
    // owner's help window associated. The map stays the caller's.
    CGlobalChangesDlg(ISortedMap<CRequestItem, IString>* requests, IWindow* owner);
    ~CGlobalChangesDlg() override;

protected:
    bool command(ICommandEvent& event) override;

private:
    void OnOK();

    ISortedMap<CRequestItem, IString>* m_requests;
    IListBox m_list;
    CTicAreaCombo m_ticArea;
};
