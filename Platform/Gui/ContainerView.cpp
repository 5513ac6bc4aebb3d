/*
 * Presents the container's records as a flat table in a QTreeView. ContainerModel holds plain
 * pointers to records and columns and asks each column for a record's text. ContainerView caches
 * the widest text of each column for sizeHintForColumn and clears that cache on every change that
 * could shrink it. Cursor moves, Enter, double-clicks, F1, context menus and file drops become
 * WM_CONTROL events that notify dispatches through the window's WindowData, with an
 * ICnrEvent::Details block.
 */
#include "ContainerView.h"

#include "ICnrEvent.h"
#include "IContainerColumn.h"
#include "IContainerControl.h"
#include "IContainerObject.h"
#include "TextConversion.h"
#include "TextWidths.h"
#include "WindowData.h"
#include "WindowMessages.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// The local regular files among the URLs of a drag, by their names in the
// system's code page; a name the code page cannot hold would name another file.
std::vector<IString> droppedFiles(const QMimeData* mime)
{
    // A null mime object, or one without URLs, yields no names.
    std::vector<IString> names;
    if (!mime || !mime->hasUrls())
        return names;
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile())
            continue;
        QString path = url.toLocalFile();
        if (!QFileInfo(path).isFile())
            continue;
        IString name = FromQString(path);
        // The name is kept only when converting it back gives the same path, so only a file the
        // code page can name exactly is passed on.
        if (ToQString(name) == path)
            names.push_back(name);
    }
    return names;
}

}  // namespace

int ContainerModel::rowCount(const QModelIndex& parent) const
{
    // A table model has one level: any valid parent has neither rows nor columns.
    return parent.isValid() ? 0 : static_cast<int>(objects.size());
}

int ContainerModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns.size());
}

QVariant ContainerModel::data(const QModelIndex& index, int role) const
{
    // Indexes past the end give no data, so a view that still holds an index from before a removal
    // gets nothing.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return QVariant();
    const IContainerObject* object = objects[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return ToQString(columns[static_cast<size_t>(index.column())]->textOf(*object));
    case Qt::BackgroundRole:
        // A record marked in use is drawn on a gray diagonal hatch; other records keep the view's
        // own background.
        if (inUse.count(object))
            return QBrush(Qt::gray, Qt::BDiagPattern);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant ContainerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal header has text; rows carry no headings.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QVariant();
    return ToQString(columns[static_cast<size_t>(section)]->headingText());
}

int ContainerModel::rowOf(const IContainerObject* object) const
{
    auto found = std::find(objects.begin(), objects.end(), object);
    // Linear search by pointer identity; the same record is found at its first row.
    return found == objects.end() ? -1 : static_cast<int>(found - objects.begin());
}

void ContainerModel::append(IContainerObject* object)
{
    int row = rowCount();
    // The begin/end pair around the push lets the view and its persistent indexes learn of the new
    // last row.
    beginInsertRows(QModelIndex(), row, row);
    objects.push_back(object);
    endInsertRows();
}

void ContainerModel::remove(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    // The in-use mark goes with the record, so inUse holds only records the model still lists.
    inUse.erase(objects[static_cast<size_t>(row)]);
    objects.erase(objects.begin() + row);
    endRemoveRows();
}

void ContainerModel::addColumn(IContainerColumn* column)
{
    int at = columnCount();
    beginInsertColumns(QModelIndex(), at, at);
    columns.push_back(column);
    endInsertColumns();
}

void ContainerModel::rowChanged(int row)
{
    // Covers every column of the row; with no columns, the range is column 0 to 0.
    emit dataChanged(index(row, 0), index(row, std::max(columnCount() - 1, 0)));
}

void ContainerModel::reorder(std::vector<IContainerObject*> order)
{
    // order is expected to hold exactly the current records. For example, with [A, B, C] and order
    // [C, A, B], a persistent index on row 0 (A) moves to row 1.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::unordered_map<const IContainerObject*, int> newRow;
    for (size_t i = 0; i < order.size(); ++i)
        newRow[order[i]] = static_cast<int>(i);
    // Each persistent index is mapped through the old objects list, so this must happen before
    // objects is replaced.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& old : before)
        after.append(index(newRow[objects[static_cast<size_t>(old.row())]], old.column()));
    objects = std::move(order);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Single selection of whole rows, with no editing or tree decoration. ResizeToContents makes the
// header ask sizeHintForColumn for each column's width.
ContainerView::ContainerView(QWidget* parent) : QTreeView(parent), m_model(new ContainerModel(this))
{
    setModel(m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Moving the current row sends emphasis notifications through cursorMoved. A double-click on a
    // record sends CN_ENTER.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &ContainerView::cursorMoved);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (IContainerObject* object = objectAtRow(index.row()))
            notify(CN_ENTER, object);
    });
}

ContainerView::~ContainerView()
{
    // The records and columns outlive the view unless the container owns them.
    std::vector<IContainerObject*> objects;
    // The list is swapped out first, so the model lists no records while they are detached or
    // deleted.
    objects.swap(m_model->objects);
    for (IContainerObject* object : objects) {
        object->m_container = nullptr;
        if (deleteObjects)
            delete object;
    }
    if (deleteColumns) {
        for (IContainerColumn* column : m_model->columns)
            delete column;
    }
    // m_model is a child of this view and is destroyed after this body. Clearing the columns
    // leaves it no pointers to deleted columns.
    m_model->columns.clear();
}

IContainerObject* ContainerView::objectAtRow(int row) const
{
    // An out-of-range row gives null. This includes -1 from an invalid currentIndex.
    if (row < 0 || row >= m_model->rowCount())
        return nullptr;
    return m_model->objects[static_cast<size_t>(row)];
}

int ContainerView::sizeHintForColumn(int column) const
{
    // With no records, or for a column the model lacks, Qt's own measurement applies.
    if (column < 0 || column >= m_model->columnCount() || m_model->objects.empty())
        return QTreeView::sizeHintForColumn(column);
    // The cache is rebuilt from every row when it is empty or when a column has been added since
    // it was filled.
    if (m_widest.size() != m_model->columns.size()) {
        m_widest.clear();
        measureRows(0, m_model->rowCount() - 1);
    }
    // The margins the style gives an item's text on either side.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return static_cast<int>(std::ceil(m_widest[static_cast<size_t>(column)])) + 2 * margin;
}

void ContainerView::measureRows(int first, int last) const
{
    const std::vector<IContainerColumn*>& columns = m_model->columns;
    // resize keeps the maxima already found and starts any new column at 0.
    m_widest.resize(columns.size(), 0);
    const TextWidths& widths = TextWidths::of(font());
    for (int row = first; row <= last; ++row) {
        const IContainerObject& object = *m_model->objects[static_cast<size_t>(row)];
        for (size_t column = 0; column < columns.size(); ++column)
            m_widest[column] = std::max(m_widest[column], widths.width(columns[column]->textOf(object)));
    }
}

void ContainerView::rowsInserted(const QModelIndex& parent, int first, int last)
{
    // Only a filled cache is widened. An empty one is measured in full on the next size request
    // anyway.
    if (m_widest.size() == m_model->columns.size())
        measureRows(first, last);
    QTreeView::rowsInserted(parent, first, last);
}

void ContainerView::rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    // A removed row may have held a column's widest text, and a maximum cannot be lowered step by
    // step, so the cache is dropped.
    m_widest.clear();
    QTreeView::rowsAboutToBeRemoved(parent, first, last);
}

void ContainerView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    // An empty role list means all roles changed. Only a display change can alter text widths, so
    // a background change keeps the cache.
    if (roles.isEmpty() || roles.contains(Qt::DisplayRole))
        m_widest.clear();
    QTreeView::dataChanged(topLeft, bottomRight, roles);
}

void ContainerView::reset()
{
    m_widest.clear();
    QTreeView::reset();
}

void ContainerView::changeEvent(QEvent* event)
{
    // A new font changes every measured width.
    if (event->type() == QEvent::FontChange)
        m_widest.clear();
    QTreeView::changeEvent(event);
}

bool ContainerView::notify(unsigned short code, IContainerObject* object, bool gainedCursor, const QPoint& position,
                           std::vector<IString> fileNames)
{
    // Without live window data there is no handler to reach, and the call reports unhandled.
    WindowData* data = WindowData::find(this);
    if (!data || data->isDestroyed())
        return false;
    ICnrEvent::Details details;
    details.container = dynamic_cast<IContainerControl*>(data->primaryWrapper());
    details.object = object;
    details.gainedCursor = gainedCursor;
    // Qt counts y downwards from the top, while the event counts upwards from the bottom. With a
    // height of 200, Qt's y 0 becomes 199.
    details.position = IPoint(position.x(), height() - 1 - position.y());
    details.fileNames = std::move(fileNames);
    // Parameter 1 carries the control's id and the notification code. Parameter 2 points at
    // details, which lives only for the duration of this dispatch.
    IEvent event(data->handle(), WM_CONTROL, IEventParameter1(static_cast<unsigned short>(WindowData::idOf(this)), code),
                 IEventParameter2(&details));
    return data->dispatch(event, false);
}

void ContainerView::cursorMoved(const QModelIndex& current, const QModelIndex& previous)
{
    // A handler of the lost emphasis may destroy this view. The QPointer then reads null and the
    // second notification is skipped.
    QPointer<ContainerView> self(this);
    if (IContainerObject* lost = previous.isValid() ? objectAtRow(previous.row()) : nullptr)
        notify(CN_EMPHASIS, lost, false);
    if (!self)
        return;
    if (IContainerObject* gained = current.isValid() ? objectAtRow(current.row()) : nullptr)
        notify(CN_EMPHASIS, gained, true);
}

void ContainerView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter notifies only when a record is current.
        if (IContainerObject* object = objectAtRow(currentIndex().row()))
            notify(CN_ENTER, object);
        return;
    case Qt::Key_F1:
        // F1 sends CN_HELP even with no current record; the object is then null.
        notify(CN_HELP, objectAtRow(currentIndex().row()));
        return;
    default:
        QTreeView::keyPressEvent(event);
    }
}

void ContainerView::contextMenuEvent(QContextMenuEvent* event)
{
    // The position sent is in widget coordinates. The row under a mouse click is found in viewport
    // coordinates, which exclude the header.
    QPoint position = mapFromGlobal(event->globalPos());
    IContainerObject* object = nullptr;
    if (event->reason() == QContextMenuEvent::Keyboard)
        object = objectAtRow(currentIndex().row());
    else
        object = objectAtRow(indexAt(viewport()->mapFromGlobal(event->globalPos())).row());
    notify(CN_CONTEXTMENU, object, false, position);
    event->accept();
}

void ContainerView::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag is accepted only when it carries at least one local file droppedFiles keeps, and only
    // as a copy.
    if (droppedFiles(event->mimeData()).empty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ContainerView::dragMoveEvent(QDragMoveEvent* event)
{
    if (droppedFiles(event->mimeData()).empty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ContainerView::dropEvent(QDropEvent* event)
{
    std::vector<IString> names = droppedFiles(event->mimeData());
    if (names.empty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // A drop names no record; the files travel in the details.
    notify(CN_DROP, nullptr, false, QPoint(), std::move(names));
}
