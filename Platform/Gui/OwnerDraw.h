#pragma once
// OwnerDrawDelegate: draws the items of an owner-drawn list box through the
// window messages WM_DRAWITEM and WM_MEASUREITEM, to the list box's handlers
// first and then to its owner's; Qt draws an item that no handler drew.

#include "IPresSpaceHandle.h"
#include "IRectangle.h"

#include <QStyledItemDelegate>

// What an IListBoxDrawItemEvent reads while its item is drawn.
struct DrawItemState {
    IPresSpaceHandle space;
    IRectangle rect;
    bool selected = false;
};

class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The item being drawn in a list box, or null.
    static const DrawItemState* stateOf(const class QWidget* listBox);
};
