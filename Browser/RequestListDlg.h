#pragma once
// CRequestListDlg: the files marked in one browser, with their count and
// sizes and an estimate of the transfer's time and cost under a telephone
// tariff. The user adds, edits and deletes entries, sets the password or TIC
// area of several at once, sends the list through the request dialog, and
// picks the tariff; the tariff that applies now to the alias's phone zone
// comes preselected. An added or renamed entry whose name the list already
// holds changes nothing.
//
// It works on a copy of the browser's request map: OK writes the copy back
// and ends with 1, Cancel drops it and ends with 2. A request dialog ended
// with OK also writes the copy back, since the request writers emptied it
// when they wrote the request.
//
// The list shows the file names in the copy's order, so the entry at an
// index stands for the item at the same position of the copy.

#include "Alias.h"
#include "PhoneCharge.h"
#include "RequestItem.h"

#include "ICommandHandler.h"
#include "IComboBox.h"
#include "IFrameWindow.h"
#include "IKeyboardHandler.h"
#include "IListBox.h"
#include "ISelectHandler.h"
#include "ISortedMap.h"
#include "IString.h"

#include <cstdint>

class CRequestListDlg : public IFrameWindow {
public:
    using RequestMap = ISortedMap<CRequestItem, IString>;

    static constexpr unsigned long dialogId = 18;
    static constexpr unsigned long listId = 234;
    static constexpr unsigned long descriptionId = 236;
    static constexpr unsigned long tariffId = 251;
    static constexpr unsigned long countId = 239;
    static constexpr unsigned long sizesId = 242;
    static constexpr unsigned long timeId = 252;
    static constexpr unsigned long costId = 240;
    static constexpr unsigned long editId = 238;
    static constexpr unsigned long deleteId = 241;
    static constexpr unsigned long bulkChangeId = 337;
    static constexpr unsigned long addId = 271;
    static constexpr unsigned long sendId = 296;
    // Shown for the cost under a tariff without a usable unit length.
    static constexpr const char* unknownCost = "?";

    // The map and the alias are the browser's; the dialog keeps copies and
    // writes the map back only as said above. Built from its template with the
    // desktop as parent, centred, the owner's help window associated.
    CRequestListDlg(RequestMap* requests, const CAlias& alias, IWindow* owner);
    ~CRequestListDlg() override;

private:
    class CommandHandler : public ICommandHandler {
    public:
        explicit CommandHandler(CRequestListDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool command(ICommandEvent& event) override;

    private:
        CRequestListDlg* m_dialog;
    };
    class SelectHandler : public ISelectHandler {
    public:
        explicit SelectHandler(CRequestListDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool selected(IControlEvent& event) override;
        bool enter(IControlEvent& event) override;

    private:
        CRequestListDlg* m_dialog;
    };
    // Delete, Insert and Enter in the list.
    class ListKeyHandler : public IKeyboardHandler {
    public:
        explicit ListKeyHandler(CRequestListDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool virtualKeyPress(IKeyboardEvent& event) override;

    private:
        CRequestListDlg* m_dialog;
    };

    // The tariffs into the combo box, the one that applies now selected.
    void fillTariffs();
    // The copy into the list, its first entry selected, and every figure.
    void fill();
    // Count, sizes, time and cost, and the selected entry, after the copy changed.
    void showTotals();
    void showSizes();
    // Time and cost under the chosen tariff; nothing without one.
    void showEstimate();
    void enableButtons(bool enabled);
    // The item of the selected entry; null when none is selected.
    const CRequestItem* selectedItem() const;
    // The list's index of the working map's entry of a name.
    unsigned long indexOf(const IString& fileName) const;
    void OnSelect();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnBulkChange();
    void OnSend();
    void OnOK();

    CommandHandler m_commandHandler;
    SelectHandler m_selectHandler;
    ListKeyHandler m_keyHandler;
    RequestMap* m_requests;
    RequestMap m_working;
    CAlias m_alias;
    ISortedMap<CPhoneCharge, IString> m_tariffs;
    int64_t m_total = 0;
    IListBox m_list;
    IComboBox m_tariffBox;
};
