#pragma once
// ContainerView: the Qt side of IContainerControl: a tree view without
// branches over a table model of the records. It keeps the records, the
// columns and the in-use marks, and turns Qt's signals and events into the
// container's notifications.

#include "IString.h"

#include <QAbstractTableModel>
#include <QTreeView>

#include <unordered_set>
#include <vector>

class IContainerColumn;
class IContainerObject;

class ContainerModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    std::vector<IContainerObject*> objects;
    std::vector<IContainerColumn*> columns;
    std::unordered_set<const IContainerObject*> inUse;

    // Row of a record; -1 when the container does not hold it.
    int rowOf(const IContainerObject* object) const;
    void append(IContainerObject* object);
    void remove(int row);
    void addColumn(IContainerColumn* column);
    void rowChanged(int row);
    // Puts the records in a new order, keeping the view's indexes on their records.
    void reorder(std::vector<IContainerObject*> order);
};

class ContainerView : public QTreeView {
public:
    explicit ContainerView(QWidget* parent);
    ~ContainerView() override;

    ContainerModel* containerModel() const { return m_model; }
    IContainerObject* objectAtRow(int row) const;

    bool deleteObjects = false;
    bool deleteColumns = false;

    // Tells the container's handlers about its records; true when one handled it.
    bool notify(unsigned short code, IContainerObject* object, bool gainedCursor = false,
                const QPoint& position = QPoint(), std::vector<IString> fileNames = {});

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void cursorMoved(const QModelIndex& current, const QModelIndex& previous);

    ContainerModel* m_model;
};
