/*
 * Fills the combo box from the configured TIC areas. When an entry is picked or Enter is pressed,
 * it puts that area's name in the entry field. Each entry's item handle holds the index of its
 * area in m_areas.
 */
#include "TicAreaCombo.h"

#include "Config.h"

CTicAreaCombo::CTicAreaCombo(unsigned long id, IWindow* dialog) : m_dialog(dialog), m_combo(id, dialog)
{
    ISortedMap<CTicArea, IString>::Cursor cursor(config.TicArea());
    forCursor(cursor) {
        const unsigned long index = m_combo.addAsLast(cursor.element().Description());
        // The handle is set before push_back, so it equals the index the new area gets.
        m_combo.setItemHandle(index, m_areas.size());
        m_areas.push_back(cursor.element());
    }
    // The handler watches the whole dialog and sees events of all its controls; showPickedName
    // picks out this combo box by id.
    handleEventsFor(m_dialog);
}

CTicAreaCombo::~CTicAreaCombo()
{
    stopHandlingEventsFor(m_dialog);
}

bool CTicAreaCombo::selected(IControlEvent& event)
{
    return showPickedName(event);
}

bool CTicAreaCombo::enter(IControlEvent& event)
{
    return showPickedName(event);
}

bool CTicAreaCombo::showPickedName(IControlEvent& event)
{
    // Returning false leaves the events of other controls to other handlers.
    if (event.controlId() != m_combo.id())
        return false;
    const long index = m_combo.selection();
    if (index != IComboBox::notFound) {
        const unsigned long area = m_combo.itemHandle(static_cast<unsigned long>(index));
        // The bounds check keeps an unexpected handle from indexing past the stored areas.
        if (area < m_areas.size())
            m_combo.setText(m_areas[area].Area());
    }
    return true;
}
