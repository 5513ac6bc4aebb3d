#pragma once
// CPageCharges: the notebook page with the telephone tariffs, which price a
// request by region, kind of day and time of day, and, through the regions
// dialog, the names of the tariff regions. The list shows the tariffs'
// descriptions, which are their keys; the fields show the selected tariff.
// The page edits copies: config takes the tariffs and regions only when the
// page stores.

#include "SetupPage.h"

#include "ICheckBox.h"
#include "IComboBox.h"
#include "IEntryField.h"
#include "IListBox.h"
#include "ISelectHandler.h"
#include "ISequence.h"
#include "PhoneCharge.h"

class CPageCharges : public CSetupPage {
public:
    explicit CPageCharges(INotebook* notebook);
    ~CPageCharges() override;

    void WriteData() override;
    void ReadData() override;

    // Builds a tariff from the fields; it replaces the tariff of the row with
    // its description, or becomes a new row. Nothing happens without a
    // description or with a unit cost or length that is not positive; a time
    // that is no time of day is refused with a message.
    void OnAdd();
    // Removes the selected row and selects its neighbour.
    void OnDelete();
    // Edits the region names in the regions dialog.
    void OnRegions();
    // The fields show the selected tariff.
    void OnSelect();

protected:
    bool OnCommand(unsigned long commandId) override;
    void OnDestroy() override;

private:
    class CSelectHandler : public ISelectHandler {
    public:
        explicit CSelectHandler(CPageCharges* page) : m_page(page) {}

    protected:
        bool selected(IControlEvent& event) override;

    private:
        CPageCharges* m_page;
    };

    CPhoneCharge* chargeAt(unsigned long row) const;
    void addRow(const CPhoneCharge& charge);
    void removeRow(unsigned long row);
    void removeAllRows();
    void fillRegions();
    // Reads a time field; false after telling the user that it holds no time.
    bool readTime(const IEntryField& field, ITime& time);

    IEntryField m_description;
    IEntryField m_unitCost;
    IEntryField m_unitLength;
    IEntryField m_startTime;
    IEntryField m_endTime;
    IListBox m_list;
    IComboBox m_region;
    ICheckBox m_weekend;
    ICheckBox m_weekday;
    CSelectHandler m_select;
    ISequence<IString> m_regions;
};
