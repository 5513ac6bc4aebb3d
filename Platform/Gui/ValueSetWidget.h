#pragma once
// ValueSetWidget: the Qt widget of a value set control (ValueSetControl.h). It
// keeps the cells with their attributes and contents, the selection and the
// metrics, answers the control's messages, paints the grid, and turns clicks,
// keys and focus changes into notifications to its owner. A dialog template
// names the class and gives the dimensions as the properties rows and columns.
//
// Cells are laid out inside a margin of 6 pixels with (spacing + 7) pixels
// between neighbours, the room that the selection frame takes; a cell is as
// large as the item size when one was set, otherwise the cells share the
// widget's area evenly.

#include "IHandler.h"
#include "IString.h"

#include <QSize>
#include <QWidget>

#include <cstdint>
#include <vector>

class ValueSetWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int rows READ rows WRITE setRows)
    Q_PROPERTY(int columns READ columns WRITE setColumns)

public:
    explicit ValueSetWidget(QWidget* parent = nullptr);
    ~ValueSetWidget() override;

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    void setRows(int rows) { setDimensions(rows, m_columns); }
    void setColumns(int columns) { setDimensions(m_rows, columns); }
    // Cells keep their contents where they stay inside; a selection that falls
    // outside is dropped. False (nothing changed) for negative sizes or more
    // than 65535 cells.
    bool setDimensions(int rows, int columns);

    // The rectangle of a cell in widget coordinates; empty outside the grid.
    QRect cellRect(int row, int column) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Cell {
        uint16_t attributes = 0;
        unsigned long data = 0;  // bitmap or icon handle, RGB value or colour index
        IString text;
    };
    // Answers the control's messages before any handler that code attaches.
    class Procedure : public IHandler {
    public:
        explicit Procedure(ValueSetWidget* widget) : m_widget(widget) {}

    protected:
        bool dispatchHandlerEvent(IEvent& event) override { return m_widget->answer(event); }

    private:
        ValueSetWidget* m_widget;
    };

    bool answer(IEvent& event);
    bool answerWindowParams(IEvent& event, bool query);
    Cell* cell(int row, int column);
    Cell* cell(const IEventData& position);
    QSize itemSize() const;
    QSize gap() const;
    // The cell under a point of the widget; false when there is none.
    bool cellAt(const QPoint& point, int* row, int* column) const;
    void select(int row, int column, bool byUser);
    // Sends WM_CONTROL to the control's own handlers, then to its owner's;
    // answers whether one of them handled it.
    bool notify(unsigned short code, int row, int column);
    void paintCell(QPainter& painter, const Cell& cell, const QRect& rect) const;

    Procedure m_procedure;
    int m_rows = 0;
    int m_columns = 0;
    std::vector<Cell> m_cells;  // row by row
    int m_selectedRow = 0;
    int m_selectedColumn = 0;
    QSize m_itemSize;  // (0, 0): the cells share the widget's area
    QSize m_spacing;
};
