/*
 * Edits the phone-charge tariffs and the region names they refer to. Tariff rows come from
 * CListPage, each owning a CPhoneCharge copy and showing its description. The regions live in the
 * page's own copy m_regions, are edited through the regions dialog, and are written back with the
 * tariffs by ReadData. OnSelect shows a row in the fields, and OnAdd builds a tariff from them and
 * either replaces the row with the same description or appends one.
 */
#include "PageCharges.h"

#include "Config.h"
#include "IMessageBox.h"
#include "RegionsDlg.h"
#include "TimeText.h"
#include "WindowMessages.h"

#include <memory>

namespace {

constexpr unsigned long dialogId = 28;
constexpr unsigned long descriptionFieldId = 236;
constexpr unsigned long unitCostFieldId = 267;
constexpr unsigned long unitLengthFieldId = 268;
constexpr unsigned long startFieldId = 314;
constexpr unsigned long endFieldId = 315;
constexpr unsigned long listId = 119;
constexpr unsigned long regionBoxId = 316;
constexpr unsigned long weekendBoxId = 269;
constexpr unsigned long weekdayBoxId = 270;

constexpr unsigned long addCommand = 271;
constexpr unsigned long regionsCommand = 317;

constexpr unsigned long descriptionLimit = 60;
constexpr unsigned long timeLimit = 5;

constexpr unsigned long invalidInputTitle = 5041;
constexpr unsigned long invalidTimeText = 5093;

// Kinds of day of a tariff.
constexpr int weekdays = 0;
constexpr int weekend = 1;
constexpr int everyDay = 2;

}  // namespace

CPageCharges::CPageCharges(INotebook* notebook)
    : CListPage(dialogId, notebook, listId), m_description(descriptionFieldId, this),
      m_unitCost(unitCostFieldId, this), m_unitLength(unitLengthFieldId, this), m_startTime(startFieldId, this),
      m_endTime(endFieldId, this), m_region(regionBoxId, this), m_weekend(weekendBoxId, this),
      m_weekday(weekdayBoxId, this)
{
    m_description.setLimit(descriptionLimit);
    m_startTime.setLimit(timeLimit);
    m_endTime.setLimit(timeLimit);
    WriteData();
}

// The rows' tariff copies are freed by CListPage's destructor.
CPageCharges::~CPageCharges() = default;

void CPageCharges::fillRegions()
{
    m_region.removeAll();
    ISequence<IString>::Cursor region(m_regions);
    for (region.setToFirst(); region.isValid(); region.setToNext())
        m_region.addAsLast(region.element());
}

void CPageCharges::WriteData()
{
    // Working on a copy means region edits reach config only when the page stores.
    m_regions = config.Region();
    fillRegions();
    // Regions are filled first, because showing a tariff selects its region by index in the region
    // box.
    showRows(config.PhoneCharge());
}

void CPageCharges::ReadData()
{
    // Tariffs are stored in row order, and the edited region copy replaces config's.
    storeRows(config.PhoneCharge());
    config.Region() = m_regions;
}

void CPageCharges::OnSelect()
{
    const long row = m_list.selection();
    if (row == IListBox::notFound)
        return;
    const CPhoneCharge& charge = *rowAt(static_cast<unsigned long>(row));
    m_description.setText(charge.Description());
    m_unitCost.setText(IString::format("%d", charge.UnitCost()));
    m_unitLength.setText(IString::format("%d", charge.UnitLength()));
    m_startTime.setText(TimeText(charge.StartTime()));
    m_endTime.setText(TimeText(charge.EndTime()));
    // The weekend box is checked for weekend and every-day tariffs, and the weekday box for
    // weekdays and every day. Days 2 checks both boxes.
    m_weekend.select(charge.Days() != weekdays);
    m_weekday.select(charge.Days() != weekend);
    // A region index that is negative or past the box's count clears the region selection.
    if (charge.Region() >= 0 && static_cast<unsigned long>(charge.Region()) < m_region.count())
        m_region.select(static_cast<unsigned long>(charge.Region()));
    else
        m_region.deselectAll();
}

bool CPageCharges::readTime(const IEntryField& field, ITime& time)
{
    const IString text = field.text();
    // On success time holds the parsed value; on failure the user is warned with the offending
    // text shown.
    if (ReadTimeText(text, time))
        return true;
    IMessageBox box(this);
    box.setTitle(Text(invalidInputTitle));
    box.show(text + "\n" + Text(invalidTimeText), IMessageBox::okButton | IMessageBox::warningIcon);
    return false;
}

void CPageCharges::OnAdd()
{
    CPhoneCharge charge;
    charge.SetDescription(m_description.text());
    // A non-numeric text reads as 0, and the check below then drops the tariff without a message.
    charge.SetUnitCost(static_cast<int>(m_unitCost.text().asInt()));
    charge.SetUnitLength(static_cast<int>(m_unitLength.text().asInt()));
    charge.SetRegion(static_cast<int>(m_region.selection()));
    // An empty description or a non-positive cost or length returns silently, before the times are
    // parsed.
    if (charge.Description().length() == 0 || charge.UnitCost() <= 0 || charge.UnitLength() <= 0)
        return;
    ITime start;
    ITime end;
    // When the start time already fails, the end time is neither read nor warned about.
    if (!readTime(m_startTime, start) || !readTime(m_endTime, end))
        return;
    charge.SetStartTime(start).SetEndTime(end);
    // Weekend alone gives weekend, both boxes give every day, and weekday alone or neither box
    // gives weekdays.
    charge.SetDays(!m_weekend.isSelected() ? weekdays : m_weekday.isSelected() ? everyDay : weekend);

    // A tariff whose description matches an existing row overwrites that row's value in place; the
    // row text stays, since it is equal.
    const long row = rowWithText(charge.Description());
    if (row != IListBox::notFound)
        *rowAt(static_cast<unsigned long>(row)) = charge;
    else
        addRow(charge.Description(), std::make_unique<CPhoneCharge>(charge));
}

void CPageCharges::OnRegions()
{
    CRegionsDlg dialog(m_regions, this);
    dialog.setAutoDeleteObject(false);
    if (dialog.showModally() != DID_OK)
        return;
    // The selected index is kept across the refill if it is still in range; otherwise the first
    // region is taken. With index 3 selected and two regions left after the dialog, region 0 is
    // selected.
    const long selected = m_region.selection();
    fillRegions();
    if (selected != IComboBox::notFound && static_cast<unsigned long>(selected) < m_region.count())
        m_region.select(static_cast<unsigned long>(selected));
    else if (m_region.count() != 0)
        m_region.select(0);
}

bool CPageCharges::OnCommand(unsigned long commandId)
{
    switch (commandId) {
    case addCommand:
        OnAdd();
        return true;
    case regionsCommand:
        OnRegions();
        return true;
    default:
        // Every other command, including delete, goes to CListPage.
        return CListPage::OnCommand(commandId);
    }
}
