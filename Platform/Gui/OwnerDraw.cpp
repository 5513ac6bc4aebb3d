/*
 * Owner-drawn list items go through the window messages. paint and sizeHint build WM_DRAWITEM or
 * WM_MEASUREITEM for the row, dispatch it to the list's handlers and then to its owner's, and fall
 * back to Qt when none handles it. While WM_DRAWITEM is dispatched, a table keyed by list holds
 * the item's presentation space, rectangle and selection, which IListBoxDrawItemEvent finds
 * through the list handle in parameter 2. Measured sizes are kept per row and follow the model's
 * insertions, removals and changes.
 */
#include "OwnerDraw.h"

#include "IListBox.h"
#include "IListBoxDrawItemEvent.h"
#include "PresSpace.h"
#include "WindowData.h"
#include "WindowMessages.h"

#include <QHash>
#include <QListWidget>
#include <QPainter>

#include <algorithm>

namespace {

// An entry lives only for one dispatch of WM_DRAWITEM and points at a state on paint's stack.
QHash<const QWidget*, const DrawItemState*>& drawing()
{
    static QHash<const QWidget*, const DrawItemState*> states;
    return states;
}

// Dispatches a message of a list box to its handlers, then to its owner's.
bool dispatchToListAndOwner(WindowData* list, IEvent& event)
{
    // The list's handlers may destroy it; the guarded pointer tells whether list can still be
    // asked for its owner.
    QPointer<WindowData> alive(list);
    if (list->dispatch(event, false))
        return true;
    WindowData* owner = alive ? list->owner() : nullptr;
    if (!owner)
        return false;
    // The owner gets its own event with the list's parameters, and its result is copied back so
    // the caller reads the owner's answer.
    IEvent ownerEvent(owner->handle(), event.eventId(), event.parameter1(), event.parameter2());
    bool handled = owner->dispatch(ownerEvent);
    event.setResult(ownerEvent.result());
    return handled;
}

}  // namespace

OwnerDrawDelegate::OwnerDrawDelegate(QListWidget* list) : QStyledItemDelegate(list)
{
    QAbstractItemModel* model = list->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        // Rows inserted past the end of the cache need no entries, since sizeHint grows it on
        // demand; inserting rows 2 to 4 into a cache of 5 adds three unmeasured sizes at index 2.
        if (static_cast<size_t>(first) <= m_sizes.size())
            m_sizes.insert(m_sizes.begin() + first, static_cast<size_t>(last - first + 1), QSize());
    });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        // Removal is clamped to the kept rows: removing rows 3 to 9 from a cache of 5 erases only
        // indexes 3 and 4.
        const size_t end = std::min(static_cast<size_t>(last) + 1, m_sizes.size());
        if (static_cast<size_t>(first) < end)
            m_sizes.erase(m_sizes.begin() + first, m_sizes.begin() + static_cast<std::ptrdiff_t>(end));
    });
    connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
        for (int row = topLeft.row(); row <= bottomRight.row() && static_cast<size_t>(row) < m_sizes.size(); ++row)
            m_sizes[static_cast<size_t>(row)] = QSize();
    });
    auto forgetAll = [this] { m_sizes.clear(); };
    connect(model, &QAbstractItemModel::rowsMoved, this, forgetAll);
    connect(model, &QAbstractItemModel::layoutChanged, this, forgetAll);
    connect(model, &QAbstractItemModel::modelReset, this, forgetAll);
}

const DrawItemState* OwnerDrawDelegate::stateOf(const QWidget* listBox)
{
    return drawing().value(listBox, nullptr);
}

void OwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    auto* list = qobject_cast<QListWidget*>(parent());
    WindowData* data = list ? WindowData::find(list) : nullptr;
    if (!data) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    int height = list->viewport()->height();
    auto space = std::make_shared<PresSpace>(painter, height);
    space->font = IFont::fromQFont(list->font());
    const QRect& r = option.rect;
    // The Qt item rectangle becomes window coordinates with y upwards: with a viewport 100 high
    // and an item at top 20 and 15 high, it spans y 65 to 80.
    DrawItemState state{IPresSpaceHandle(space),
                        IRectangle(r.left(), height - r.top() - r.height(), r.left() + r.width(), height - r.top()),
                        (option.state & QStyle::State_Selected) != 0};
    drawing().insert(list, &state);
    IEvent event(data->handle(), WM_DRAWITEM, IEventParameter1(static_cast<unsigned long>(index.row())),
                 IEventParameter2(data->handle().asUnsigned()));
    bool handled = dispatchToListAndOwner(data, event);
    // The entry goes before paint's stack state does, and invalidating stops a presentation space
    // a handler kept from drawing with the finished painter.
    drawing().remove(list);
    space->invalidate();
    if (!handled)
        QStyledItemDelegate::paint(painter, option, index);
}

QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A new font makes every kept size stale.
    if (option.font != m_measuredFont) {
        m_sizes.clear();
        m_measuredFont = option.font;
    }
    const size_t row = static_cast<size_t>(index.row());
    if (row >= m_sizes.size())
        m_sizes.resize(row + 1);
    if (!m_sizes[row].isValid())
        m_sizes[row] = measure(option, index);
    return m_sizes[row];
}

QSize OwnerDrawDelegate::measure(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    auto* list = qobject_cast<QListWidget*>(parent());
    WindowData* data = list ? WindowData::find(list) : nullptr;
    if (data) {
        IEvent event(data->handle(), WM_MEASUREITEM, IEventParameter1(static_cast<unsigned long>(index.row())),
                     IEventParameter2(data->handle().asUnsigned()));
        if (dispatchToListAndOwner(data, event))
            return QSize(event.result().number2(), event.result().number1());
    }
    return QStyledItemDelegate::sizeHint(option, index);
}

IListBox* IListBoxDrawItemEvent::listBox() const
{
    // Parameter 2 of both messages carries the list's handle.
    return dynamic_cast<IListBox*>(IWindow::windowWithHandle(IWindowHandle(parameter2().asUnsignedLong())));
}

static const DrawItemState* stateOfEvent(const IEvent& event)
{
    WindowData* list = WindowData::find(IWindowHandle(event.parameter2().asUnsignedLong()));
    return list ? OwnerDrawDelegate::stateOf(list->widget()) : nullptr;
}

IRectangle IListBoxDrawItemEvent::itemRect() const
{
    const DrawItemState* state = stateOfEvent(*this);
    return state ? state->rect : IRectangle();
}

IPresSpaceHandle IListBoxDrawItemEvent::itemPresSpaceHandle() const
{
    const DrawItemState* state = stateOfEvent(*this);
    return state ? state->space : IPresSpaceHandle();
}

bool IListBoxDrawItemEvent::isSelected() const
{
    const DrawItemState* state = stateOfEvent(*this);
    return state && state->selected;
}

IListBox* IListBoxSizeItemEvent::listBox() const
{
    return dynamic_cast<IListBox*>(IWindow::windowWithHandle(IWindowHandle(parameter2().asUnsignedLong())));
}

IListBoxSizeItemEvent& IListBoxSizeItemEvent::setItemHeight(unsigned long height)
{
    // Each setter keeps the other half of the result, so height and width may be set in either
    // order; only the low 16 bits of the value are kept.
    setResult(IEventData(static_cast<unsigned short>(height), result().number2()));
    return *this;
}

IListBoxSizeItemEvent& IListBoxSizeItemEvent::setItemWidth(unsigned long width)
{
    setResult(IEventData(result().number1(), static_cast<unsigned short>(width)));
    return *this;
}
