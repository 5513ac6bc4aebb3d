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

    // As in the details view, each column is as wide as its widest text. The
    // header asks for it whenever rows change; the texts are measured by the
    // font's character widths, and the widest is kept until records go or
    // change, so that a long list is not laid out text by text.
    int sizeHintForColumn(int column) const override;

    bool deleteObjects = false;
    bool deleteColumns = false;

    // Tells the container's handlers about its records; true when one handled it.
    bool notify(unsigned short code, IContainerObject* object, bool gainedCursor = false,
                const QPoint& position = QPoint(), std::vector<IString> fileNames = {});

protected:
    void rowsInserted(const QModelIndex& parent, int first, int last) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override;
    void reset() override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void cursorMoved(const QModelIndex& current, const QModelIndex& previous);
    // Widens the kept widths by the texts of these rows.
    void measureRows(int first, int last) const;

    ContainerModel* m_model;
    // The width of each column's widest text; empty when it must be measured
    // again from all records.
    mutable std::vector<qreal> m_widest;
};
