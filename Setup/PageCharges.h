#pragma once
// CPageCharges: the notebook page with the telephone tariffs, which price a
// request by region, kind of day and time of day, and, through the regions
// dialog, the names of the tariff regions. The list shows the tariffs'
// descriptions, which are their keys; the fields show the selected tariff.
// The page edits copies: config takes the tariffs and regions only when the
// page stores.

#include "ListPage.h"

#include "ICheckBox.h"
#include "IComboBox.h"
#include "IEntryField.h"
#include "ISequence.h"
#include "PhoneCharge.h"

class CPageCharges : public CListPage<CPhoneCharge> {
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
    // Edits the region names in the regions dialog.
    void OnRegions();
    // The fields show the selected tariff.
    void OnSelect() override;

protected:
    bool OnCommand(unsigned long commandId) override;

private:
    void fillRegions();
    // Reads a time field; false after telling the user that it holds no time.
    bool readTime(const IEntryField& field, ITime& time);

    IEntryField m_description;
    IEntryField m_unitCost;
    IEntryField m_unitLength;
    IEntryField m_startTime;
    IEntryField m_endTime;
    IComboBox m_region;
    ICheckBox m_weekend;
    ICheckBox m_weekday;
    ISequence<IString> m_regions;
};
