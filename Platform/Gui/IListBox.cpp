/*
 * Implements the list box over a QListWidget, either wrapping one that already exists or creating
 * a new one. Every member reaches the widget through ControlWidget, and list rows map one to one
 * to item indices. Members that take an index call checkIndex first, so an index out of range
 * throws before the widget is touched; add clamps the index instead. Item handles live under
 * Qt::UserRole, and owner drawing is switched by swapping the item delegate.
 */
#include "IListBox.h"

#include "ControlWidget.h"
#include "OwnerDraw.h"
#include "TextConversion.h"
#include "WindowData.h"

#include <QListWidget>

IListBox::IListBox(unsigned long id, IWindow* parent) : IWindow(id, parent)
{
    RequireControl<QListWidget>(*this, "list box");
}

IListBox::IListBox(const IWindowHandle& handle) : IWindow(handle)
{
    RequireControl<QListWidget>(*this, "list box");
}

IListBox::IListBox(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect, const Style& style)
{
    IASSERTPARM(parent != nullptr && parent->widget() != nullptr);
    auto* list = new QListWidget(parent->widget());
    // multipleSelect maps to MultiSelection, where each click toggles an item; any other style
    // keeps at most one item selected.
    list->setSelectionMode(style.has(multipleSelect) ? QAbstractItemView::MultiSelection
                                                     : QAbstractItemView::SingleSelection);
    bind(list, true);
    setId(id);
    if (owner)
        data()->setOwner(WindowData::find(owner->handle()));
    if (!rect.isEmpty())
        moveSizeTo(rect);
    if (style.has(drawItem))
        enableDrawItem();
    list->show();
}

void IListBox::checkIndex(unsigned long index) const
{
    // Valid indices run from 0 to count()-1, so on an empty list every index throws; the exception
    // is marked recoverable.
    if (index >= count())
        ITHROW(IInvalidParameter(IString::format("The list has no item %lu.", index), 0, IException::recoverable));
}

unsigned long IListBox::count() const
{
    return static_cast<unsigned long>(ControlWidget<QListWidget>(*this)->count());
}

unsigned long IListBox::addAsLast(const char* text)
{
    return add(count(), text);
}

unsigned long IListBox::addAsFirst(const char* text)
{
    return add(0, text);
}

unsigned long IListBox::add(unsigned long index, const char* text)
{
    // An index past the end is clamped rather than rejected: with 3 items, add(10, "x") inserts at
    // 3 and returns 3, the same as addAsLast.
    if (index > count())
        index = count();
    ControlWidget<QListWidget>(*this)->insertItem(static_cast<int>(index), ToQString(text));
    return index;
}

IListBox& IListBox::remove(unsigned long index)
{
    checkIndex(index);
    // takeItem detaches the item and hands it to the caller, so it is deleted here.
    delete ControlWidget<QListWidget>(*this)->takeItem(static_cast<int>(index));
    return *this;
}

IListBox& IListBox::removeAll()
{
    ControlWidget<QListWidget>(*this)->clear();
    return *this;
}

IString IListBox::itemText(unsigned long index) const
{
    checkIndex(index);
    return FromQString(ControlWidget<QListWidget>(*this)->item(static_cast<int>(index))->text());
}

IListBox& IListBox::setItemText(unsigned long index, const char* text)
{
    checkIndex(index);
    ControlWidget<QListWidget>(*this)->item(static_cast<int>(index))->setText(ToQString(text));
    return *this;
}

IListBox& IListBox::setItemHandle(unsigned long index, unsigned long handle)
{
    checkIndex(index);
    ControlWidget<QListWidget>(*this)->item(static_cast<int>(index))->setData(Qt::UserRole,
                                                                              QVariant::fromValue(static_cast<qulonglong>(handle)));
    return *this;
}

unsigned long IListBox::itemHandle(unsigned long index) const
{
    checkIndex(index);
    // An item that never got a handle has no UserRole data, and that converts to 0.
    return ControlWidget<QListWidget>(*this)->item(static_cast<int>(index))->data(Qt::UserRole).toULongLong();
}

long IListBox::selection() const
{
    QListWidget* list = ControlWidget<QListWidget>(*this);
    // Scans from the top, so with several items selected the lowest index wins; notFound when none
    // is selected.
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            return i;
    }
    return notFound;
}

unsigned long IListBox::numberOfSelections() const
{
    return static_cast<unsigned long>(ControlWidget<QListWidget>(*this)->selectedItems().size());
}

bool IListBox::isSelected(unsigned long index) const
{
    checkIndex(index);
    return ControlWidget<QListWidget>(*this)->item(static_cast<int>(index))->isSelected();
}

IListBox& IListBox::select(unsigned long index, bool select)
{
    checkIndex(index);
    QListWidget* list = ControlWidget<QListWidget>(*this);
    // In single selection the current row is moved as well, so the selected item and the current
    // item stay the same one.
    if (select && list->selectionMode() == QAbstractItemView::SingleSelection)
        list->setCurrentRow(static_cast<int>(index));
    list->item(static_cast<int>(index))->setSelected(select);
    return *this;
}

IListBox& IListBox::selectAll()
{
    ControlWidget<QListWidget>(*this)->selectAll();
    return *this;
}

IListBox& IListBox::deselectAll()
{
    ControlWidget<QListWidget>(*this)->clearSelection();
    return *this;
}

long IListBox::top() const
{
    QListWidget* list = ControlWidget<QListWidget>(*this);
    // The item at the viewport's top-left corner is the first visible one; an empty list gives
    // null there and so notFound.
    QListWidgetItem* item = list->itemAt(0, 0);
    return item ? list->row(item) : notFound;
}

IListBox& IListBox::setTop(unsigned long index)
{
    checkIndex(index);
    QListWidget* list = ControlWidget<QListWidget>(*this);
    list->scrollToItem(list->item(static_cast<int>(index)), QAbstractItemView::PositionAtTop);
    return *this;
}

IListBox& IListBox::enableDrawItem(bool enable)
{
    QListWidget* list = ControlWidget<QListWidget>(*this);
    // The delegate is replaced only when the state actually changes, so repeated calls with the
    // same flag do nothing.
    if (enable && !isDrawItem())
        list->setItemDelegate(new OwnerDrawDelegate(list));
    else if (!enable && isDrawItem())
        list->setItemDelegate(new QStyledItemDelegate(list));
    return *this;
}

bool IListBox::isDrawItem() const
{
    // Owner drawing counts as on exactly when the current delegate is an OwnerDrawDelegate, so the
    // state needs no field of its own.
    return dynamic_cast<OwnerDrawDelegate*>(ControlWidget<QListWidget>(*this)->itemDelegate()) != nullptr;
}

static IColor fromQColor(const QColor& color)
{
    // Only red, green and blue are kept, and alpha is dropped; Qt's channels run 0 to 255 and so
    // fit uint8_t.
    return IColor(static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
                  static_cast<uint8_t>(color.blue()));
}

IColor IListBox::hiliteForegroundColor() const
{
    // The colours come from the list's palette, so they follow the style in use rather than
    // anything set through this class.
    return fromQColor(ControlWidget<QListWidget>(*this)->palette().color(QPalette::HighlightedText));
}

IColor IListBox::hiliteBackgroundColor() const
{
    return fromQColor(ControlWidget<QListWidget>(*this)->palette().color(QPalette::Highlight));
}
