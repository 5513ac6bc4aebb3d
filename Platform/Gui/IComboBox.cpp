/*
 * Maps the item list, item handles, selection and text limit onto the QComboBox that
 * RequireControl demands this window to be, fetching the widget anew through ControlWidget on each
 * call. Members that take an index check it with checkIndex, except add, which clamps it. In an
 * editable box the typed text is kept apart from the list, so several members save and restore the
 * edit text around changes Qt makes to it.
 */
#include "IComboBox.h"

#include "ControlWidget.h"
#include "TextConversion.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <climits>

namespace {

// One unsigned comparison covers every bad index, because count() is never negative; with 3 items,
// 2 passes and 3 throws.
void checkIndex(const QComboBox* combo, unsigned long index)
{
    if (index >= static_cast<unsigned long>(combo->count()))
        ITHROW(IInvalidParameter(IString::format("The list has no item %lu.", index), 0, IException::recoverable));
}

}  // namespace

IComboBox::IComboBox(unsigned long id, IWindow* parent) : IWindow(id, parent)
{
    RequireControl<QComboBox>(*this, "combination box");
}

unsigned long IComboBox::count() const
{
    return static_cast<unsigned long>(ControlWidget<QComboBox>(*this)->count());
}

unsigned long IComboBox::addAsLast(const char* text)
{
    return add(count(), text);
}

unsigned long IComboBox::add(unsigned long index, const char* text)
{
    QComboBox* combo = ControlWidget<QComboBox>(*this);
    // An index past the end appends: with 3 items, add(7, ...) inserts at 3 and returns 3.
    index = std::min(index, count());
    // Adding to the list leaves the entry field as it was.
    QString current = combo->currentText();
    // QComboBox makes an inserted item current when nothing was current, so a -1 here is put back
    // after the insert.
    int selected = combo->currentIndex();
    combo->insertItem(static_cast<int>(index), ToQString(text));
    if (combo->isEditable()) {
        if (selected < 0)
            combo->setCurrentIndex(-1);
        // Written back after the index changes so that the typed text survives the insert.
        combo->setEditText(current);
    } else if (selected < 0) {
        combo->setCurrentIndex(-1);
    }
    return index;
}

IComboBox& IComboBox::remove(unsigned long index)
{
    QComboBox* combo = ControlWidget<QComboBox>(*this);
    checkIndex(combo, index);
    combo->removeItem(static_cast<int>(index));
    return *this;
}

IComboBox& IComboBox::removeAll()
{
    QComboBox* combo = ControlWidget<QComboBox>(*this);
    // Saved before clear() so that an editable box keeps showing the text it had.
    QString current = combo->currentText();
    combo->clear();
    if (combo->isEditable())
        combo->setEditText(current);
    return *this;
}

IString IComboBox::itemText(unsigned long index) const
{
    QComboBox* combo = ControlWidget<QComboBox>(*this);
    checkIndex(combo, index);
    return FromQString(combo->itemText(static_cast<int>(index)));
}

IComboBox& IComboBox::setItemHandle(unsigned long index, unsigned long handle)
{
    QComboBox* combo = ControlWidget<QComboBox>(*this);
    checkIndex(combo, index);
    // Stored as item data, so the handle moves with its item when others are added or removed
    // before it.
    combo->setItemData(static_cast<int>(index), QVariant::fromValue(static_cast<qulonglong>(handle)));
    return *this;
}

unsigned long IComboBox::itemHandle(unsigned long index) const
{
    QComboBox* combo = ControlWidget<QComboBox>(*this);
    checkIndex(combo, index);
    // An item never given a handle holds an invalid QVariant, which toULongLong turns into 0.
    return combo->itemData(static_cast<int>(index)).toULongLong();
}

long IComboBox::selection() const
{
    QComboBox* combo = ControlWidget<QComboBox>(*this);
    // Example: after picking item 2, "Red", and typing "Re", currentIndex stays 2 but the texts
    // differ, so notFound is returned.
    int index = combo->currentIndex();
    // A typed text that differs from the item is no selection.
    if (index < 0 || (combo->isEditable() && combo->currentText() != combo->itemText(index)))
        return notFound;
    return index;
}

IComboBox& IComboBox::select(unsigned long index)
{
    QComboBox* combo = ControlWidget<QComboBox>(*this);
    checkIndex(combo, index);
    combo->setCurrentIndex(static_cast<int>(index));
    // When the index is current already, setCurrentIndex leaves the typed text alone, so the
    // item's text is written explicitly.
    if (combo->isEditable())
        combo->setEditText(combo->itemText(static_cast<int>(index)));
    return *this;
}

IComboBox& IComboBox::deselectAll()
{
    ControlWidget<QComboBox>(*this)->setCurrentIndex(-1);
    return *this;
}

IComboBox& IComboBox::setLimit(unsigned long limit)
{
    // Only an editable box has a line edit; otherwise the limit is ignored. Qt lengths are int, so
    // the limit is clamped to INT_MAX.
    if (QLineEdit* edit = ControlWidget<QComboBox>(*this)->lineEdit())
        edit->setMaxLength(static_cast<int>(std::min<unsigned long>(limit, INT_MAX)));
    return *this;
}

unsigned long IComboBox::limit() const
{
    QLineEdit* edit = ControlWidget<QComboBox>(*this)->lineEdit();
    return edit ? static_cast<unsigned long>(edit->maxLength()) : 0;
}
