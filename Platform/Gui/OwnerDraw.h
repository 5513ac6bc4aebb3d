#pragma once
// OwnerDrawDelegate: draws the items of an owner-drawn list box through the
// window messages WM_DRAWITEM and WM_MEASUREITEM, to the list box's handlers
// first and then to its owner's; Qt draws an item that no handler drew, and
// sizes one that no handler measured.

#include "IPresSpaceHandle.h"
#include "IRectangle.h"

#include <QFont>
#include <QStyledItemDelegate>

#include <vector>

class QListWidget;

// What an IListBoxDrawItemEvent reads while its item is drawn.
struct DrawItemState {
    IPresSpaceHandle space;
    IRectangle rect;
    bool selected = false;
};

class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    explicit OwnerDrawDelegate(QListWidget* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // An item is measured once and its size kept until the item changes or
    // the list's font does: the list asks for the sizes of all its items
    // whenever it lays them out, which it does after every insertion.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The item being drawn in a list box, or null.
    static const DrawItemState* stateOf(const class QWidget* listBox);

private:
    QSize measure(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    // The kept sizes by row; an invalid size is not measured yet.
    mutable std::vector<QSize> m_sizes;
    mutable QFont m_measuredFont;
};
