/*
 * Implements the container on a ContainerView whose model keeps the record pointers in container
 * order, the columns and the set of in-use records. Each member fetches the view through view()
 * and does nothing, or answers empty, when no widget is bound. Records are found by their row in
 * the model. A record's m_container ties it to this control: addObject sets it and removeObject
 * clears it, and IContainerObject's destructor and refresh depend on that. A CommandForwarder
 * attached in the constructor passes WM_COMMAND on to the owner.
 */
#include "IContainerControl.h"

#include "ContainerView.h"
#include "ICommandHandler.h"
#include "IContainerColumn.h"
#include "IContainerObject.h"
#include "WindowData.h"
#include "WindowMessages.h"

#include "IException.h"

#include <QHeaderView>

#include <algorithm>

// Passes the commands that no handler of the container took to its owner, as
// the window system's container does with the commands of its pop-up menus.
class IContainerControl::CommandForwarder : public IHandler {
public:
    explicit CommandForwarder(IContainerControl* container) : m_container(container) {}

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        if (event.eventId() != WM_COMMAND)
            return false;
        IWindowHandle owner = m_container->ownerHandle();
        if (!owner.isValid())
            return false;
        // The owner's answer becomes this command's result, and true marks the command handled.
        event.setResult(owner.sendEvent(WM_COMMAND, event.parameter1(), event.parameter2()));
        return true;
    }

private:
    // The control that owns this forwarder through m_forwarder, so the forwarder never outlives
    // it.
    IContainerControl* m_container;
};

IContainerControl::IContainerControl(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect)
{
    IASSERTPARM(parent != nullptr && parent->widget() != nullptr);
    auto* view = new ContainerView(parent->widget());
    bind(view, true);
    setId(id);
    if (owner)
        data()->setOwner(WindowData::find(owner->handle()));
    if (!rect.isEmpty())
        moveSizeTo(rect);
    // Kept in m_forwarder, so it is destroyed together with the control.
    m_forwarder = std::make_unique<CommandForwarder>(this);
    m_forwarder->handleEventsFor(this);
    view->show();
}

IContainerControl::~IContainerControl() = default;

ContainerView* IContainerControl::view() const
{
    return static_cast<ContainerView*>(widget());
}

IContainerControl& IContainerControl::addObject(IContainerObject* object)
{
    // A record that some container holds already fails the parameter check; with no view the
    // record stays unattached.
    IASSERTPARM(object != nullptr && object->m_container == nullptr);
    if (ContainerView* v = view()) {
        object->m_container = this;
        v->containerModel()->append(object);
    }
    return *this;
}

IContainerControl& IContainerControl::removeObject(IContainerObject* object)
{
    ContainerView* v = view();
    // rowOf gives -1 for a record this container does not hold, so removing it does nothing.
    int row = v ? v->containerModel()->rowOf(object) : -1;
    if (row < 0)
        return *this;
    v->containerModel()->remove(row);
    // Cleared so that the record's destructor no longer calls back into this control.
    object->m_container = nullptr;
    return *this;
}

IContainerControl& IContainerControl::deleteObject(IContainerObject* object)
{
    // Taking the record out first clears its m_container, so its destructor does not remove it
    // again; the record is deleted whether or not this container held it.
    removeObject(object);
    delete object;
    return *this;
}

unsigned long IContainerControl::objectCount() const
{
    return view() ? static_cast<unsigned long>(view()->containerModel()->objects.size()) : 0;
}

IContainerObject* IContainerControl::objectAt(unsigned long index) const
{
    // Checked against objectCount(), which is 0 without a view, so a null view is never
    // dereferenced.
    return index < objectCount() ? view()->containerModel()->objects[index] : nullptr;
}

const std::vector<IContainerObject*>& IContainerControl::objects() const
{
    // A static empty vector lets the returned reference stay valid even when there is no view.
    static const std::vector<IContainerObject*> none;
    return view() ? view()->containerModel()->objects : none;
}

bool IContainerControl::containsObject(const IContainerObject* object) const
{
    return view() && view()->containerModel()->rowOf(object) >= 0;
}

IContainerControl& IContainerControl::setDeleteObjectsOnClose(bool deleteObjects)
{
    if (view())
        view()->deleteObjects = deleteObjects;
    return *this;
}

IContainerControl& IContainerControl::addColumn(IContainerColumn* column)
{
    IASSERTPARM(column != nullptr);
    if (view())
        view()->containerModel()->addColumn(column);
    return *this;
}

unsigned long IContainerControl::columnCount() const
{
    return view() ? static_cast<unsigned long>(view()->containerModel()->columns.size()) : 0;
}

IContainerControl& IContainerControl::setDeleteColumnsOnClose(bool deleteColumns)
{
    if (view())
        view()->deleteColumns = deleteColumns;
    return *this;
}

IContainerControl& IContainerControl::showDetailsView()
{
    // Details view is the only view this container has.
    return *this;
}

IContainerControl& IContainerControl::showDetailsViewTitles(bool show)
{
    if (view())
        view()->header()->setVisible(show);
    return *this;
}

IString IContainerControl::columnText(const IContainerObject* object, unsigned long column) const
{
    // The record need not be in this container: the column reads its field directly, and a null
    // record or a column past the end gives an empty string.
    if (!object || column >= columnCount())
        return IString();
    return view()->containerModel()->columns[column]->textOf(*object);
}

IContainerObject* IContainerControl::cursoredObject() const
{
    return view() ? view()->objectAtRow(view()->currentIndex().row()) : nullptr;
}

IContainerControl& IContainerControl::setCursor(IContainerObject* object)
{
    ContainerView* v = view();
    int row = v ? v->containerModel()->rowOf(object) : -1;
    if (row < 0)
        return *this;
    QModelIndex index = v->containerModel()->index(row, 0);
    // Example: with extended selection and rows 1 and 3 selected, a cursor set on row 3 moves only
    // the cursor (NoUpdate), while one set on row 2 clears both and selects row 2 alone.
    const bool keepSelection =
        v->selectionMode() == QAbstractItemView::ExtendedSelection && v->selectionModel()->isRowSelected(row, QModelIndex());
    v->selectionModel()->setCurrentIndex(index, keepSelection ? QItemSelectionModel::NoUpdate
                                                              : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    v->scrollTo(index);
    return *this;
}

IContainerControl& IContainerControl::setExtendedSelection(bool extended)
{
    if (ContainerView* v = view())
        v->setSelectionMode(extended ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    return *this;
}

bool IContainerControl::isSelected(const IContainerObject* object) const
{
    ContainerView* v = view();
    int row = v ? v->containerModel()->rowOf(object) : -1;
    return row >= 0 && v->selectionModel()->isRowSelected(row, QModelIndex());
}

std::vector<IContainerObject*> IContainerControl::selectedObjects() const
{
    std::vector<IContainerObject*> selected;
    // Walking objects() instead of the selection model keeps the result in container order.
    for (IContainerObject* object : objects()) {
        if (isSelected(object))
            selected.push_back(object);
    }
    return selected;
}

IContainerControl& IContainerControl::setInUse(IContainerObject* object, bool inUse)
{
    ContainerView* v = view();
    int row = v ? v->containerModel()->rowOf(object) : -1;
    if (row < 0)
        return *this;
    if (inUse)
        v->containerModel()->inUse.insert(object);
    else
        v->containerModel()->inUse.erase(object);
    // rowChanged makes the view draw the row anew, so the hatching appears or goes.
    v->containerModel()->rowChanged(row);
    return *this;
}

bool IContainerControl::isInUse(const IContainerObject* object) const
{
    return view() && view()->containerModel()->inUse.count(object) != 0;
}

IContainerControl& IContainerControl::sort(const Comparison& comparison)
{
    if (!view())
        return *this;
    // A copy is sorted so that the model's own vector is left untouched until reorder takes the
    // new order.
    std::vector<IContainerObject*> order = view()->containerModel()->objects;
    // stable_sort, with comparison < 0 as less-than, keeps equal records in their old order:
    // sorted by name, records B1, A, B2 become A, B1, B2.
    std::stable_sort(order.begin(), order.end(),
                     [&comparison](const IContainerObject* a, const IContainerObject* b) { return comparison(*a, *b) < 0; });
    view()->containerModel()->reorder(std::move(order));
    return *this;
}

IContainerControl& IContainerControl::setRefreshOff()
{
    // Qt stops painting the view until updates are switched on again; records can still be added
    // in the meantime.
    if (view())
        view()->setUpdatesEnabled(false);
    return *this;
}

IContainerControl& IContainerControl::setRefreshOn()
{
    if (view()) {
        view()->setUpdatesEnabled(true);
        // The rows are painted on the viewport, so it is asked to repaint what changed while
        // drawing was off.
        view()->viewport()->update();
    }
    return *this;
}

bool IContainerControl::isRefreshOn() const
{
    return view() && view()->updatesEnabled();
}

IContainerControl& IContainerControl::refresh(const IContainerObject* object)
{
    ContainerView* v = view();
    int row = v ? v->containerModel()->rowOf(object) : -1;
    if (row >= 0)
        v->containerModel()->rowChanged(row);
    return *this;
}

IContainerControl& IContainerControl::enableFileDrop(bool enable)
{
    if (view()) {
        // Qt's item views receive drag events on their viewport, so both the view and the viewport
        // must accept drops.
        view()->setAcceptDrops(enable);
        view()->viewport()->setAcceptDrops(enable);
    }
    return *this;
}
