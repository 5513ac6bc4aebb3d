#pragma once
// CRequestItemDlg: completes one file to request: its name, size,
// description, the name of the file it replaces, the request password and
// the TIC area. The item changes only on OK, and only after its name and
// size were accepted: an empty name, a name that no request can carry and a
// size that is no number of bytes are refused with a message, the focus on
// the field to correct. showModally returns 1 when the item was updated and
// 2 after Cancel.

#include "RequestItem.h"
#include "TicAreaCombo.h"

#include "ICommandHandler.h"
#include "IFrameWindow.h"

class CRequestItemDlg : public IFrameWindow, public ICommandHandler {
public:
    static constexpr unsigned long dialogId = 17;
    static constexpr unsigned long nameId = 234;
    static constexpr unsigned long sizeId = 235;
    static constexpr unsigned long descriptionId = 236;
    static constexpr unsigned long replaceNameId = 301;
    static constexpr unsigned long passwordId = 125;
    static constexpr unsigned long ticAreaId = 237;

    // Built from its template with the desktop as parent, centred, the
    // owner's help window associated, the fields showing the item.
    CRequestItemDlg(CRequestItem* item, IWindow* owner);
    ~CRequestItemDlg() override;

    void WriteData();
    // Stores the fields, without white space at their ends, into the item
    // when they are acceptable, the description as one line; false after a
    // refusal.
    bool ReadData();

protected:
    bool command(ICommandEvent& event) override;

private:
    // Whether a name field may go into the item; an empty replace name may.
    bool acceptsName(unsigned long fieldId, bool mayBeEmpty);
    // The size field as a number of bytes; false after a refusal.
    bool readSize(long* size);
    // Tells the user why a field was refused and puts the focus on it.
    void refuse(const IString& text, unsigned long fieldId);
    // A field's text without white space at its ends.
    IString fieldText(unsigned long fieldId);

    CRequestItem* m_item;
    CTicAreaCombo m_ticArea;
};
