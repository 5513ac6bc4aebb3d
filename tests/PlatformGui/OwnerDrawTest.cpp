#include "DialogDriver.h"
#include "ICanvas.h"
#include "IFrameWindow.h"
#include "IListBox.h"
#include "IListBoxDrawItemHandler.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// Items 12 pixels high; selected items red, the others blue, with the item's
// text length as a white mark of that many pixels at the left.
class Painter : public IListBoxDrawItemHandler {
public:
    std::vector<IRectangle> rects;

protected:
    bool setItemSize(IListBoxSizeItemEvent& event) override
    {
        event.setItemHeight(12).setItemWidth(100);
        return true;
    }
    bool selectItem(IListBoxDrawItemEvent& event) override { return paint(event, IColor(255, 0, 0)); }
    bool deselectItem(IListBoxDrawItemEvent& event) override { return paint(event, IColor(0, 0, 255)); }

private:
    bool paint(IListBoxDrawItemEvent& event, const IColor& color)
    {
        IRectangle rect = event.itemRect();
        rects.push_back(rect);
        IPresSpaceHandle space = event.itemPresSpaceHandle();
        space.fillRect(rect, color);
        long marks = static_cast<long>(event.listBox()->itemText(event.index()).length());
        space.fillRect(IRectangle(rect.bottomLeft(), ISize(marks, 2)), IColor(255, 255, 255));
        return true;
    }
};

}  // namespace

TEST(OwnerDraw, ItemsAreMeasuredAndDrawnByTheHandlerInWindowCoordinates)
{
    IFrameWindow frame(1);
    ICanvas canvas(2, &frame, &frame, IRectangle(IPoint(0, 0), ISize(120, 100)));
    IListBox list(3, &canvas, &canvas, IRectangle(IPoint(0, 0), ISize(120, 100)), IListBox::drawItem);
    Painter painter;
    painter.handleEventsFor(&list);
    list.addAsLast("abc");
    list.addAsLast("abcdefgh");
    list.select(1);
    EXPECT_TRUE(list.isDrawItem());

    frame.show();
    DialogDriver::processEvents();
    auto* widget = static_cast<QListWidget*>(list.widget());
    QImage shown = widget->viewport()->grab().toImage();
    int height = widget->viewport()->height();
    ASSERT_GE(painter.rects.size(), 2u);
    EXPECT_EQ(painter.rects[0].height(), 12);
    EXPECT_EQ(painter.rects[0].maxY(), height) << "the first item lies at the top";
    EXPECT_EQ(painter.rects[1].maxY(), height - 12);

    // Qt rows from the top: item 0 in rows 0 to 11, item 1 in rows 12 to 23.
    EXPECT_EQ(QColor(shown.pixel(50, 5)), QColor(Qt::blue));
    EXPECT_EQ(QColor(shown.pixel(50, 17)), QColor(Qt::red));
    EXPECT_EQ(QColor(shown.pixel(2, 11)), QColor(Qt::white)) << "the mark lies at the item's bottom";
    EXPECT_EQ(QColor(shown.pixel(5, 11)), QColor(Qt::blue)) << "three marks for three characters";
    EXPECT_EQ(QColor(shown.pixel(7, 23)), QColor(Qt::white));
}

namespace {

// Answers every item's size and counts the questions, by item.
class MeasureCounter : public IListBoxDrawItemHandler {
public:
    std::vector<int> asked;

protected:
    bool setItemSize(IListBoxSizeItemEvent& event) override
    {
        const size_t index = event.parameter1().asUnsignedLong();
        if (asked.size() <= index)
            asked.resize(index + 1);
        ++asked[index];
        event.setItemHeight(12).setItemWidth(100 + index);
        return true;
    }
};

}  // namespace

// A list lays its items out again after every insertion and resize; it asks for
// an item's size once and again only when the item or the list's font changes,
// so that a long list does not pay for every item at every layout.
TEST(OwnerDraw, AnItemIsMeasuredOnceUntilItOrTheFontChanges)
{
    IFrameWindow frame(1);
    ICanvas canvas(2, &frame, &frame, IRectangle(IPoint(0, 0), ISize(120, 100)));
    IListBox list(3, &canvas, &canvas, IRectangle(IPoint(0, 0), ISize(120, 100)), IListBox::drawItem);
    MeasureCounter counter;
    counter.handleEventsFor(&list);
    frame.show();
    constexpr int items = 40;
    for (int i = 0; i < items; ++i) {
        list.addAsLast(IString(i));
        DialogDriver::processEvents();
    }
    auto* widget = static_cast<QListWidget*>(list.widget());
    for (int width : {90, 150, 120}) {
        widget->resize(width, 100);
        DialogDriver::processEvents();
    }
    EXPECT_EQ(counter.asked, std::vector<int>(items, 1));
    EXPECT_GE(widget->visualRect(widget->model()->index(items - 1, 0)).width(), 100 + items - 1)
        << "the item is as wide as its answer";

    list.setItemText(7, "sieben");
    DialogDriver::processEvents();
    std::vector<int> expected(items, 1);
    expected[7] = 2;
    EXPECT_EQ(counter.asked, expected);

    list.setFont(IFont(IFont::helv, 14));
    DialogDriver::processEvents();
    for (int& count : expected)
        ++count;
    EXPECT_EQ(counter.asked, expected);
}
