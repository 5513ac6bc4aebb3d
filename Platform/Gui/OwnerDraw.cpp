#include "OwnerDraw.h"

#include "IListBox.h"
#include "IListBoxDrawItemEvent.h"
#include "PresSpace.h"
#include "WindowData.h"
#include "WindowMessages.h"

#include <QHash>
#include <QListWidget>
#include <QPainter>

namespace {

QHash<const QWidget*, const DrawItemState*>& drawing()
{
    static QHash<const QWidget*, const DrawItemState*> states;
    return states;
}

// Dispatches a message of a list box to its handlers, then to its owner's.
bool dispatchToListAndOwner(WindowData* list, IEvent& event)
{
    QPointer<WindowData> alive(list);
    if (list->dispatch(event, false))
        return true;
    WindowData* owner = alive ? list->owner() : nullptr;
    if (!owner)
        return false;
    IEvent ownerEvent(owner->handle(), event.eventId(), event.parameter1(), event.parameter2());
    bool handled = owner->dispatch(ownerEvent);
    event.setResult(ownerEvent.result());
    return handled;
}

}  // namespace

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
    DrawItemState state{IPresSpaceHandle(space),
                        IRectangle(r.left(), height - r.top() - r.height(), r.left() + r.width(), height - r.top()),
                        (option.state & QStyle::State_Selected) != 0};
    drawing().insert(list, &state);
    IEvent event(data->handle(), WM_DRAWITEM, IEventParameter1(static_cast<unsigned long>(index.row())),
                 IEventParameter2(data->handle().asUnsigned()));
    bool handled = dispatchToListAndOwner(data, event);
    drawing().remove(list);
    space->invalidate();
    if (!handled)
        QStyledItemDelegate::paint(painter, option, index);
}

QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    auto* list = qobject_cast<QListWidget*>(parent());
    WindowData* data = list ? WindowData::find(list) : nullptr;
    if (!data)
        return size;
    IEvent event(data->handle(), WM_MEASUREITEM, IEventParameter1(static_cast<unsigned long>(index.row())),
                 IEventParameter2(data->handle().asUnsigned()));
    if (!dispatchToListAndOwner(data, event))
        return size;
    return QSize(event.result().number2(), event.result().number1());
}

IListBox* IListBoxDrawItemEvent::listBox() const
{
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
    setResult(IEventData(static_cast<unsigned short>(height), result().number2()));
    return *this;
}

IListBoxSizeItemEvent& IListBoxSizeItemEvent::setItemWidth(unsigned long width)
{
    setResult(IEventData(result().number1(), static_cast<unsigned short>(width)));
    return *this;
}
