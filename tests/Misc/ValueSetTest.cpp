/*
 * Tests CValueSet, a grid of cells addressed by 1-based row and column that drives a Qt
 * ValueSetWidget through window messages. Items carry a kind (text, colour, bitmap, icon) and an
 * item style, and setting, reading, selecting and resizing cells go through messages whose names
 * appear in the exceptions raised on bad input. User clicks and keys produce notifications that
 * reach a CValueSetHandler; notifications it does not handle go on to the owner as WM_CONTROL. Spy
 * records every event reaching the handler and each notification with its cell, and
 * expectThrowNaming checks an exception's type, text and group. Default styles are static, so
 * tests that change them restore them.
 */
#include "ValueSet.h"
#include "ValueSetEvent.h"
#include "ValueSetHandler.h"

#include "GraphicHandles.h"
#include "IApplication.h"
#include "IFrameWindow.h"
#include "IGUIColor.h"
#include "IPushButton.h"
#include "MouseClick.h"
#include "ValueSetControl.h"
#include "ValueSetWidget.h"
#include "WindowMessages.h"

#include "CodePage437.h"
#include "IException.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A value set of two rows of eight cells in a frame that owns it.
class ValueSetTest : public testing::Test {
protected:
    // The frame is both parent and owner of the value set and receives its unhandled
    // notifications.
    IFrameWindow frame{4711};
    // Id 340; ISize(8, 2) is columns by rows, so 8 columns and 2 rows.
    CValueSet valueSet{340, &frame, &frame, ISize(8, 2), IRectangle(0, 0, 320, 90)};

    ValueSetWidget* widget() const { return qobject_cast<ValueSetWidget*>(valueSet.widget()); }
};

// Counts the messages a value set receives, and records its notifications.
class Spy : public CValueSetHandler {
public:
    struct Notice {
        unsigned short code;
        unsigned long row;
        unsigned long column;
        CValueSet* source;
    };
    std::vector<unsigned long> messages;
    std::vector<Notice> notices;
    // What every notification callback returns; false lets the notification go on to the owner.
    bool handles = true;

protected:
    // Records each event id before the base class turns it into a callback.
    bool dispatchHandlerEvent(IEvent& event) override
    {
        messages.push_back(event.eventId());
        return CValueSetHandler::dispatchHandlerEvent(event);
    }
    bool selected(CValueSetEvent& event) override { return note(VN_SELECT, event); }
    bool enter(CValueSetEvent& event) override { return note(VN_ENTER, event); }
    bool gotFocus(CValueSetEvent& event) override { return note(VN_SETFOCUS, event); }
    bool lostFocus(CValueSetEvent& event) override { return note(VN_KILLFOCUS, event); }
    bool help(CValueSetEvent& event) override { return note(VN_HELP, event); }

private:
    // Every callback funnels here, so each notification records its code, cell and value set.
    bool note(unsigned short code, CValueSetEvent& event)
    {
        notices.push_back({code, event.row(), event.column(), event.valueSet()});
        return handles;
    }
};

template <class Exception>
void expectThrowNaming(const std::function<void()>& action, const char* text, const char* group = nullptr)
{
    try {
        action();
        // Reached only when the action returns normally; an exception of another type leaves the
        // test through this try.
        ADD_FAILURE() << "no exception naming " << text;
    } catch (const Exception& e) {
        // indexOf gives 0 when the text is absent, so nonzero means the exception names it.
        EXPECT_NE(IString(e.text()).indexOf(text), 0u) << e.text();
        if (group) {
            EXPECT_STREQ(e.errorCodeGroup(), group);
        }
        EXPECT_TRUE(e.isRecoverable());
    }
}

void press(QWidget* widget, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    // Delivered synchronously, so the key's effects are visible on return.
    QApplication::sendEvent(widget, &event);
}

}  // namespace

TEST_F(ValueSetTest, CellsReadBackWhatWasWrittenForEveryKind)
{
    IBitmapHandle bitmap = GraphicHandles::addBitmap(QPixmap(4, 4));
    IPointerHandle icon = GraphicHandles::addIcon(QIcon(QPixmap(4, 4)));
    struct Case {
        const char* reason;
        CValueSet::Item written;
        std::function<void(const CValueSet::Item&)> check;
    } cases[] = {
        {"a text in code page 437", CValueSet::Item(Cp437("Grün")),
         [](const CValueSet::Item& i) { EXPECT_TRUE(i.isText()); EXPECT_EQ(i.text(), Cp437("Grün")); }},
        {"an empty text stays a text", CValueSet::Item(IString("")),
         [](const CValueSet::Item& i) { EXPECT_TRUE(i.isText()); EXPECT_EQ(i.text(), ""); }},
        {"a colour", CValueSet::Item(IColor(IColor::darkCyan)),
         [](const CValueSet::Item& i) { EXPECT_TRUE(i.isColor()); EXPECT_EQ(i.color(), IColor(0, 146, 170)); }},
        {"a bitmap", CValueSet::Item(bitmap),
         [&](const CValueSet::Item& i) { EXPECT_TRUE(i.isBitmap()); EXPECT_EQ(i.bitmap(), bitmap); }},
        {"an icon", CValueSet::Item(icon),
         [&](const CValueSet::Item& i) { EXPECT_TRUE(i.isIcon()); EXPECT_EQ(i.icon(), icon); }},
        {"the item style travels with the contents", CValueSet::Item(IString("x"), CValueSet::disabled | CValueSet::dropTarget),
         [](const CValueSet::Item& i) {
             EXPECT_TRUE(i.isDisabled());
             EXPECT_TRUE(i.isDropTarget());
             EXPECT_FALSE(i.isDragSource());
             EXPECT_EQ(i.style(), CValueSet::disabled | CValueSet::dropTarget);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // One cell is reused, so each case also checks that the new contents replace the previous
        // kind.
        valueSet.setItem(2, 7, c.written);
        c.check(valueSet.item(2, 7));
    }
    // A cell never written reads as empty.
    EXPECT_TRUE(valueSet.item(1, 1).isEmpty()) << "an untouched cell holds nothing";
}

TEST_F(ValueSetTest, NewContentsReplaceTheKindOfEarlierOnes)
{
    // Without this a colour written over a text would read back as the text,
    // and the control would take the colour value for the text's address.
    valueSet.setItemContents(1, 1, IString("Text"));
    valueSet.setItemContents(1, 1, IColor(IColor::red));
    EXPECT_TRUE(valueSet.item(1, 1).isColor());
    EXPECT_EQ(valueSet.item(1, 1).color(), IColor(255, 0, 0));

    valueSet.setItemContents(1, 2, GraphicHandles::addBitmap(QPixmap(2, 2)));
    valueSet.setItem(1, 2, CValueSet::Item(IString("neu")));
    EXPECT_TRUE(valueSet.item(1, 2).isText());
    EXPECT_EQ(valueSet.item(1, 2).text(), "neu");
}

TEST_F(ValueSetTest, ColourCellsHoldRGBAndColourIndexes)
{
    valueSet.setItemContents(1, 3, IColor(IColor::brown));
    // 0x808000 is red 0x80, green 0x80 and blue 0, the RGB stored as the cell's handle.
    EXPECT_EQ(valueSet.itemHandle(1, 3), 0x808000u);

    // With the colour-index attribute the handle is read as an IColor::Color index, so darkRed
    // comes back as 128, 0, 0.
    valueSet.setItemAttributes(1, 4, IEventData(VIA_COLORINDEX, 1));
    valueSet.setItem(1, 4, IEventData(static_cast<unsigned long>(IColor::darkRed)));
    CValueSet::Item indexed = valueSet.item(1, 4);
    EXPECT_TRUE(indexed.isColor());
    EXPECT_EQ(indexed.color(), IColor(128, 0, 0));
    EXPECT_EQ(indexed.style(), CValueSet::noItemStyle) << "the index attribute is not part of the style";

    // Index 16 gives no colour, and reading the cell raises IAccessError.
    valueSet.setItem(1, 4, IEventData(16UL));
    expectThrowNaming<IAccessError>([&] { valueSet.item(1, 4); }, "GpiQueryRGBColor", "Operating System");
}

TEST_F(ValueSetTest, ItemStyleOfACellIsExactlyTheOneGiven)
{
    valueSet.setItem(1, 1, CValueSet::Item(IColor(IColor::blue), CValueSet::dragSource | CValueSet::itemOwnerDraw));
    // setItemStyle replaces the whole style instead of adding to it.
    valueSet.setItemStyle(1, 1, CValueSet::disabled);
    EXPECT_EQ(valueSet.item(1, 1).style(), CValueSet::disabled);
    EXPECT_TRUE(valueSet.item(1, 1).isColor()) << "the contents stay";

    valueSet.setItemStyle(1, 1, CValueSet::noItemStyle);
    EXPECT_EQ(valueSet.item(1, 1).style(), CValueSet::noItemStyle);
    EXPECT_TRUE(valueSet.item(1, 1).isEnabled());
}

TEST_F(ValueSetTest, AnEmptyItemSendsNoMessage)
{
    Spy spy;
    spy.handleEventsFor(&valueSet);
    // Writing an empty item sends nothing to the control.
    valueSet.setItem(1, 1, CValueSet::Item());
    EXPECT_TRUE(spy.messages.empty());
    spy.stopHandlingEventsFor(&valueSet);
}

TEST_F(ValueSetTest, SelectionIsColumnThenRow)
{
    EXPECT_FALSE(valueSet.hasSelection());
    // Without a selection the position reads (0, 0).
    EXPECT_EQ(valueSet.selection(), IPoint(0, 0));

    valueSet.setItemContents(2, 5, IString("fünf"));
    valueSet.setSelection(2, 5);
    // IPoint is x = column 5, y = row 2.
    EXPECT_EQ(valueSet.selection(), IPoint(5, 2));
    EXPECT_EQ(valueSet.selectedRow(), 2u);
    EXPECT_EQ(valueSet.selectedColumn(), 5u);
    EXPECT_TRUE(valueSet.hasSelection());
    EXPECT_EQ(valueSet.selectedItem().text(), "fünf");

    // The selected row 2 no longer exists once there is one row.
    valueSet.setNumberOfRows(1);
    EXPECT_FALSE(valueSet.hasSelection()) << "a selection that falls outside goes";
}

TEST_F(ValueSetTest, CellsOutsideTheDimensionsFail)
{
    // Row 3 lies past the 2 rows and column 0 below the 1-based range; both are refused by the
    // control.
    expectThrowNaming<IAccessError>([&] { valueSet.setSelection(3, 1); }, "VM_SELECTITEM", "Presentation System");
    expectThrowNaming<IAccessError>([&] { valueSet.setSelection(1, 0); }, "VM_SELECTITEM");
    expectThrowNaming<IAccessError>([&] { valueSet.item(1, 9); }, "VM_QUERYITEMATTR", "Presentation System");
    expectThrowNaming<IAccessError>([&] { valueSet.item(0, 1); }, "VM_QUERYITEMATTR");
    // itemHandle reports a bad cell as an IInvalidRequest instead of an access error.
    expectThrowNaming<IInvalidRequest>([&] { valueSet.itemHandle(3, 8); }, "rc != VSERR_INVALID_PARAMETERS");
    expectThrowNaming<IAccessError>([&] { valueSet.setItemContents(3, 1, IColor(IColor::red)); }, "VM_SETITEMATTR");
    expectThrowNaming<IAccessError>([&] { valueSet.setItem(0, 1, IEventData(1UL)); }, "VM_SETITEM");
    // IEventData(7UL) is not a metric the control accepts.
    expectThrowNaming<IAccessError>([&] { valueSet.metrics(IEventData(7UL)); }, "VM_QUERYMETRICS");
    expectThrowNaming<IAccessError>([&] { valueSet.setMetrics(IEventData(7UL), ISize(1, 1)); }, "VM_SETMETRICS");
}

TEST_F(ValueSetTest, ARowBeyondSixteenBitsDoesNotWrapOntoAnotherCell)
{
    valueSet.setItemContents(1, 1, IString("eins"));
    // 0x10001 cut to 16 bits would be row 1; the call is refused instead, and cell (1, 1) keeps
    // "eins".
    expectThrowNaming<IAccessError>([&] { valueSet.setItemContents(0x10001, 1, IString("x")); }, "VM_SETITEMATTR");
    expectThrowNaming<IAccessError>([&] { valueSet.setSelection(1, 0x10001); }, "VM_SELECTITEM");
    EXPECT_EQ(valueSet.item(1, 1).text(), "eins");
    EXPECT_FALSE(valueSet.hasSelection());
}

TEST_F(ValueSetTest, DimensionsChangeAndKeepTheCellsInside)
{
    EXPECT_EQ(valueSet.dimensions(), ISize(8, 2));
    valueSet.setItemContents(1, 2, IString("b"));
    valueSet.setItemContents(2, 8, IString("z"));

    valueSet.setNumberOfColumns(3);
    valueSet.setNumberOfRows(4);
    EXPECT_EQ(valueSet.dimensions(), ISize(3, 4));
    EXPECT_EQ(valueSet.numberOfRows(), 4u);
    EXPECT_EQ(valueSet.numberOfColumns(), 3u);
    EXPECT_EQ(valueSet.item(1, 2).text(), "b");
    // The cell at the new row 4, column 3 starts empty.
    EXPECT_TRUE(valueSet.item(4, 3).isEmpty());
    EXPECT_EQ(widget()->rows(), 4) << "the control holds the dimensions";

    // 0x10000 columns do not fit in 16 bits; the 300 by 300 request is refused too, and the
    // dimensions stay 3 by 4.
    expectThrowNaming<IAccessError>([&] { valueSet.setDimensions(ISize(0x10000, 1)); }, "WM_SETWINDOWPARAMS");
    expectThrowNaming<IAccessError>([&] { valueSet.setDimensions(ISize(300, 300)); }, "WM_SETWINDOWPARAMS");
    EXPECT_EQ(valueSet.dimensions(), ISize(3, 4));
}

TEST_F(ValueSetTest, MinimumSizeFollowsTheLargestCell)
{
    struct Case {
        ISize spacing;
    } spacings[] = {{ISize(0, 0)}, {ISize(3, 5)}};
    for (const Case& c : spacings) {
        SCOPED_TRACE(c.spacing.width());
        CValueSet single(341, &frame, &frame, ISize(1, 1), IRectangle(0, 0, 40, 40));
        single.setItemSpacing(c.spacing);
        // One empty cell: 2 + 12 = 14; with one cell there is no gap, so the spacing adds nothing.
        EXPECT_EQ(single.calcMinimumSize(), ISize(14, 14)) << "an empty cell counts 2 x 2 whatever the spacing";

        valueSet.setItemSpacing(c.spacing);
        for (unsigned long n = 0; n < 16; ++n)
            valueSet.setItemContents(n / 8 + 1, n % 8 + 1, IColor(static_cast<IColor::Color>(n)));
        long s = c.spacing.width();
        long t = c.spacing.height();
        // Colour cells count 5 square, and each of the n - 1 gaps is spacing + 7: with spacing 0,
        // 8 * 5 + 12 + 7 * 7 = 101 wide and 2 * 5 + 12 + 7 = 29 high.
        EXPECT_EQ(valueSet.calcMinimumSize(), ISize(8 * 5 + 12 + 7 * (s + 7), 2 * 5 + 12 + (t + 7)));
    }

    valueSet.setItemSpacing(ISize(0, 0));
    valueSet.setItemContents(2, 2, GraphicHandles::addIcon(QIcon()));
    // One icon makes every cell 32 square: 256 + 12 + 49 = 317 by 64 + 12 + 7 = 83.
    EXPECT_EQ(valueSet.calcMinimumSize(), ISize(8 * 32 + 12 + 7 * 7, 2 * 32 + 12 + 7));
    valueSet.setItemContents(1, 1, IString("abc"));
    IFontMetrics font = valueSet.font().metrics();
    // Three characters of average width, but never narrower than the icon's 32; the largest cell
    // sizes every cell.
    long width = std::max(32L, 3 * font.averageCharWidth);
    long height = std::max(32L, font.maxBaselineExtent);
    EXPECT_EQ(valueSet.calcMinimumSize(), ISize(8 * width + 12 + 7 * 7, 2 * height + 12 + 7));
}

TEST_F(ValueSetTest, MetricsAndStylesLiveInTheControl)
{
    valueSet.setItemSize(ISize(20, 12)).setItemSpacing(ISize(2, 3));
    EXPECT_EQ(valueSet.itemSize(), ISize(20, 12));
    EXPECT_EQ(valueSet.itemSpacing(), ISize(2, 3));
    // The grid starts 6 in and each step is size + spacing + 7, so column 2 starts at 6 + 20 + 9 =
    // 35 and row 2 at 6 + 12 + 10 = 28.
    EXPECT_EQ(widget()->cellRect(2, 2), QRect(6 + 20 + 9, 6 + 12 + 10, 20, 12));

    EXPECT_EQ(valueSet.style(), CValueSet::classDefaultStyle.asUnsignedLong());
    valueSet.enableBorder().enableItemBorder().enableBitmapScaling().enableDrawItem();
    EXPECT_TRUE(valueSet.hasBorder() && valueSet.hasItemBorder() && valueSet.willScaleBitmaps() && valueSet.isDrawItem());
    valueSet.disableItemBorder();
    valueSet.disableDrawItem();
    EXPECT_TRUE(valueSet.hasBorder());
    EXPECT_FALSE(valueSet.hasItemBorder());
    EXPECT_FALSE(valueSet.isDrawItem());
    EXPECT_EQ(valueSet.style(), (CValueSet::classDefaultStyle | CValueSet::border | CValueSet::scaleBitmaps).asUnsignedLong());

    // The default style is static, so it is restored at once, before any other value set is
    // created.
    CValueSet::setDefaultStyle(CValueSet::classDefaultStyle | CValueSet::rightToLeft);
    CValueSet mirrored(342, &frame, &frame, ISize(3, 1), IRectangle(0, 0, 100, 40));
    CValueSet::setDefaultStyle(CValueSet::classDefaultStyle);
    EXPECT_TRUE(mirrored.isRightToLeft());
    auto* mirror = qobject_cast<ValueSetWidget*>(mirrored.widget());
    EXPECT_GT(mirror->cellRect(1, 1).left(), mirror->cellRect(1, 3).left()) << "column 1 is at the right";
}

TEST_F(ValueSetTest, ColoursAreTheControlsOwnOrTheSystems)
{
    // Areas without a colour of their own follow the system's GUI colours.
    EXPECT_EQ(valueSet.color(CValueSet::hiliteBackgroundArea), IGUIColor(IGUIColor::hiliteBackground));
    EXPECT_EQ(valueSet.color(CValueSet::borderArea), IGUIColor(IGUIColor::windowFrame));
    valueSet.setColor(CValueSet::borderArea, IColor(IColor::pink));
    EXPECT_EQ(valueSet.color(CValueSet::borderArea), IColor(255, 0, 255));
    EXPECT_EQ(valueSet.color(CValueSet::backgroundArea), IGUIColor(IGUIColor::window)) << "other areas unchanged";
}

TEST_F(ValueSetTest, OnlyValueSetsCanBeWrapped)
{
    // Wrapping an existing handle reads the same control and its dimensions.
    CValueSet again(valueSet.handle());
    EXPECT_EQ(again.dimensions(), ISize(8, 2));

    CValueSet byId(340, &frame);
    EXPECT_EQ(byId.handle(), valueSet.handle());

    // The frame is not a value set, so wrapping it is refused.
    expectThrowNaming<IInvalidRequest>([&] { CValueSet wrong(frame.handle()); }, "WC_VALUESET");
    // A handle value that names no window fails the validity check.
    expectThrowNaming<IInvalidParameter>([] { CValueSet none(IWindowHandle(0x7FFFFFF0)); }, "hwnd.isValid()");
    expectThrowNaming<IInvalidParameter>([&] { CValueSet missing(999, &frame); }, "hwnd.isValid()");
}

TEST_F(ValueSetTest, AWrapperLeavesTheWindowThatItDidNotCreate)
{
    {
        // The wrapper did not create the window, so destroying it leaves the window alone.
        CValueSet wrapper(valueSet.handle());
    }
    EXPECT_TRUE(valueSet.handle().isValid());
    IWindowHandle created;
    {
        CValueSet own(343, &frame, &frame, ISize(1, 1), IRectangle(0, 0, 20, 20));
        created = own.handle();
    }
    EXPECT_FALSE(created.isValid()) << "a created control goes with its object";
}

TEST_F(ValueSetTest, UserActionsNotifyWithTheCell)
{
    Spy spy;
    spy.handleEventsFor(&valueSet);
    valueSet.setItemContents(2, 3, IColor(IColor::red));
    valueSet.setItemStyle(1, 2, CValueSet::disabled);

    // click is given the centre of the cell, so the hit lands inside it whatever the cell size.
    click(widget(), widget()->cellRect(2, 3).center());
    EXPECT_EQ(valueSet.selection(), IPoint(3, 2));
    click(widget(), widget()->cellRect(1, 2).center());
    EXPECT_EQ(valueSet.selection(), IPoint(3, 2)) << "a disabled cell cannot be picked";
    // This click gives both a select and an enter for (2, 4), as the expected list shows; the Left
    // key then moves the selection back to (2, 3).
    click(widget(), widget()->cellRect(2, 4).center(), true);
    press(widget(), Qt::Key_Left);

    std::vector<std::tuple<unsigned short, unsigned long, unsigned long>> seen;
    for (const Spy::Notice& n : spy.notices) {
        // Focus notices are left out of the comparison; only select and enter are checked in
        // order.
        if (n.code == VN_SELECT || n.code == VN_ENTER)
            seen.emplace_back(n.code, n.row, n.column);
        EXPECT_EQ(n.source, &valueSet);
    }
    std::vector<std::tuple<unsigned short, unsigned long, unsigned long>> expected = {
        {VN_SELECT, 2, 3}, {VN_SELECT, 2, 4}, {VN_ENTER, 2, 4}, {VN_SELECT, 2, 3}};
    EXPECT_EQ(seen, expected);

    spy.notices.clear();
    // Setting the selection from code sends no notification.
    valueSet.setSelection(1, 1);
    EXPECT_TRUE(spy.notices.empty()) << "only the user's picks notify";
    spy.stopHandlingEventsFor(&valueSet);
}

TEST_F(ValueSetTest, NotificationsNobodyHandlesGoOnToTheOwner)
{
    // Records the WM_CONTROL parameter1 the frame receives and the value set the event resolves
    // to; returning false lets the frame go on processing.
    struct OwnerSpy : public IHandler {
        std::vector<IEventData> controls;
        CValueSet* source = nullptr;
        bool dispatchHandlerEvent(IEvent& event) override
        {
            if (event.eventId() == WM_CONTROL) {
                controls.push_back(event.parameter1());
                source = CValueSetEvent(event).valueSet();
            }
            return false;
        }
    } owner;
    owner.handleEventsFor(&frame);
    Spy spy;
    spy.handles = false;
    spy.handleEventsFor(&valueSet);
    // The spy returns false, so the select reaches the frame as WM_CONTROL with the id 340 and the
    // code VN_SELECT.
    click(widget(), widget()->cellRect(1, 1).center());
    ASSERT_FALSE(owner.controls.empty());
    EXPECT_EQ(owner.controls.back().number1(), 340u);
    EXPECT_EQ(owner.controls.back().number2(), VN_SELECT);
    EXPECT_EQ(owner.source, &valueSet) << "the owner's view finds the control by its id";

    spy.handles = true;
    owner.controls.clear();
    click(widget(), widget()->cellRect(1, 2).center());
    EXPECT_TRUE(owner.controls.empty()) << "a handled notification stops at the control";
    spy.stopHandlingEventsFor(&valueSet);
    owner.stopHandlingEventsFor(&frame);
}

TEST(ValueSetEvent, RowIsTheLowHalfAndColumnTheHighHalf)
{
    // parameter2 holds row 2 in its low half and column 3 in its high half; rowAndColumn gives
    // them as IPoint(column, row).
    IEvent event(IWindowHandle(), WM_CONTROL, IEventData(static_cast<unsigned short>(340), VN_SELECT),
                 IEventData(static_cast<unsigned short>(2), static_cast<unsigned short>(3)));
    CValueSetEvent notification(event);
    EXPECT_EQ(notification.row(), 2u);
    EXPECT_EQ(notification.column(), 3u);
    EXPECT_EQ(notification.rowAndColumn(), IPoint(3, 2));
    // The event names no window, so no value set is found.
    EXPECT_EQ(notification.valueSet(), nullptr);
}

TEST_F(ValueSetTest, TheHandlerServesValueSetsOnly)
{
    Spy spy;
    // Attached to a window that is no value set, the handler receives nothing at all, not even the
    // WM_CONTROL sent here.
    spy.handleEventsFor(static_cast<IWindow*>(&frame));
    frame.sendEvent(WM_CONTROL, IEventData(static_cast<unsigned short>(340), VN_SELECT), IEventData());
    EXPECT_TRUE(spy.messages.empty());
}

TEST(ValueSetItem, SwitchesSetAndClearTheirAttribute)
{
    CValueSet::Item item(IColor(IColor::green));
    struct Case {
        const char* reason;
        std::function<void(CValueSet::Item&, bool)> change;
        std::function<bool(const CValueSet::Item&)> test;
    } cases[] = {
        {"owner draw", [](CValueSet::Item& i, bool on) { i.enableOwnerDraw(on); },
         [](const CValueSet::Item& i) { return i.isOwnerDraw(); }},
        {"disabled", [](CValueSet::Item& i, bool on) { i.disable(on); },
         [](const CValueSet::Item& i) { return i.isDisabled(); }},
        {"drag source", [](CValueSet::Item& i, bool on) { i.enableDragSource(on); },
         [](const CValueSet::Item& i) { return i.isDragSource(); }},
        {"drop target", [](CValueSet::Item& i, bool on) { i.enableDropTarget(on); },
         [](const CValueSet::Item& i) { return i.isDropTarget(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        c.change(item, true);
        EXPECT_TRUE(c.test(item));
        c.change(item, false);
        EXPECT_FALSE(c.test(item));
    }
    // disable() without an argument disables; enable() then leaves the style empty again.
    item.disable();
    item.enable();
    EXPECT_TRUE(item.isEnabled());
    EXPECT_EQ(item.style(), CValueSet::noItemStyle);
}

TEST(ValueSetItem, DefaultsAndResources)
{
    CValueSet::Item none;
    EXPECT_TRUE(none.isEmpty());
    // An empty item reads white as its colour.
    EXPECT_EQ(none.color(), IColor(IColor::white));

    // The default item style is static and applies to each item made after it, so it is reset at
    // once.
    CValueSet::Item::setDefaultStyle(CValueSet::dragSource);
    EXPECT_TRUE(CValueSet::Item().isDragSource());
    EXPECT_TRUE(CValueSet::Item(IString("a")).isDragSource());
    CValueSet::Item::setDefaultStyle(CValueSet::noItemStyle);

    // With the kinds used here, 2 gives an icon, 4 an empty item and 3 a text loaded from the
    // resource library.
    EXPECT_TRUE(CValueSet::Item(IResourceId(101), 2).isIcon());
    EXPECT_TRUE(CValueSet::Item(IResourceId(101), 2).icon().isValid());
    // Two loads of the same icon give the same handle.
    EXPECT_EQ(CValueSet::Item(IResourceId(101), 2).icon(), CValueSet::Item(IResourceId(101), 2).icon())
        << "a resource is loaded once";
    EXPECT_TRUE(CValueSet::Item(IResourceId(101), 4).isEmpty());
    CValueSet::Item text(IResourceId(5004), 3);
    EXPECT_TRUE(text.isText());
    EXPECT_EQ(text.text(), IApplication::current().userResourceLibrary().loadString(5004));
}

TEST(ValueSetStyle, WordsCombineOneByOne)
{
    // A style holds two words combined separately: 0x20 | 0x40 = 0x60 and 0x20 & 0x40 = 0, while
    // the second words stay 0x1.
    CValueSet::Style a(0x20, 0x1);
    CValueSet::Style b(0x40, 0x1);
    EXPECT_EQ((a | b), CValueSet::Style(0x60, 0x1));
    EXPECT_EQ((a & b), CValueSet::Style(0, 0x1));
    EXPECT_TRUE(a.containsAny(b)) << "they share the extended bit";
    EXPECT_FALSE(CValueSet::border.containsAny(CValueSet::itemBorder));
    // Within 0x60, the bits that are not border's are exactly itemBorder.
    EXPECT_EQ((~CValueSet::border & CValueSet::Style(0x60)), CValueSet::itemBorder);
}

TEST_F(ValueSetTest, AClickThatFocusesTheControlFindsTheCellsAsTheFocusHandlerLeftThem)
{
    // A handler of the focus notification may change the grid; the click that
    // gave the focus picks the cell that lies under it afterwards, never one
    // that is no longer there.
    struct Shrinker : public CValueSetHandler {
        bool gotFocus(CValueSetEvent& event) override
        {
            event.valueSet()->setDimensions(ISize(1, 1));
            return true;
        }
    } shrinker;
    // Focus starts on the other value set, so the click on valueSet moves the focus and raises the
    // focus notification.
    CValueSet other(341, &frame, &frame, ISize(1, 1), IRectangle(0, 100, 20, 120));
    frame.widget()->show();
    QApplication::setActiveWindow(frame.widget());
    other.setFocus();
    ASSERT_TRUE(other.hasFocus());
    shrinker.handleEventsFor(&valueSet);

    // The handler shrinks the grid to 1 by 1 before the click picks a cell, so the click selects
    // the one cell left rather than (2, 8).
    click(widget(), widget()->cellRect(2, 8).center());
    EXPECT_EQ(valueSet.dimensions(), ISize(1, 1)) << "the focus notification came first";
    EXPECT_EQ(valueSet.selection(), IPoint(1, 1)) << "the one cell left fills the control";
    EXPECT_TRUE(valueSet.selectedItem().isEmpty());
    shrinker.stopHandlingEventsFor(&valueSet);
}
