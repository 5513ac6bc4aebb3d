#pragma once
// CPageAddr: the notebook page with the list of own addresses, the main
// address first. Addresses are added from an address field that completes
// partial input against the main address the page started with, and deleted
// by selecting their rows. Storing keeps the main address first, whether or
// not its row is still listed, followed by the other rows in their order.

#include "SetupPage.h"

#include "FidoAddrEntryField.h"
#include "IListBox.h"
#include "ISelectHandler.h"

class CPageAddr : public CSetupPage {
public:
    explicit CPageAddr(INotebook* notebook);
    ~CPageAddr() override;

    void WriteData() override;
    // Own addresses without a zone are not stored: a main address of zone 0
    // counts as none, and then the first row becomes the main address.
    void ReadData() override;
    // Appends the field's address, completed, unless a row shows exactly the
    // typed text. An address that does not read as one or completes to zone
    // 0 is refused with a message.
    void OnAdd();
    // Removes every selected row.
    void OnDelete();
    // The field shows the selected row.
    void OnSelect();

protected:
    bool OnCommand(unsigned long commandId) override;

private:
    class CSelectHandler : public ISelectHandler {
    public:
        explicit CSelectHandler(CPageAddr* page) : m_page(page) {}

    protected:
        bool selected(IControlEvent& event) override;

    private:
        CPageAddr* m_page;
    };

    IListBox m_list;
    CFidoAddrEntryField m_address;
    CSelectHandler m_select;
};
