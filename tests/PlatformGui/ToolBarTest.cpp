/*
 * Tests drive a tool bar, its buttons, fly-over help and an information area through the Qt
 * widgets behind them. Each test builds a ToolBarFrame, which constructs a frame, a tool bar in
 * it, three buttons and a status area, then adds the buttons to the bar and shows the frame. The
 * enter and leave helpers send hover events straight to a button's widget, so the fly-over handler
 * reacts without a real mouse. CommandLog handlers attached to the bar or the frame collect the
 * commands that clicked buttons send.
 */
#include "CommandLog.h"
#include "IFlyOverHelpHandler.h"
#include "IFlyText.h"
#include "IFrameWindow.h"
#include "IInfoArea.h"
#include "IToolBar.h"
#include "IToolBarButton.h"
#include "WindowMessages.h"

#include <QAction>
#include <QEnterEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A plain frame with a tool bar of buttons 500, 503 | 501 and an information area.
struct ToolBarFrame {
    ToolBarFrame()
    {
        // The true passed with help gives the separator that the first test expects between search
        // and help.
        bar.addAsLast(&settings).addAsLast(&search).addAsLast(&help, true);
        frame.moveSizeTo(IRectangle(0, 0, 300, 200));
        frame.show();
    }

    QToolButton* button(const IToolBarButton& b) const { return qobject_cast<QToolButton*>(b.widget()); }

    // Members are built in declaration order, so the frame exists before the bar, and the bar
    // exists before the buttons that take it twice in their constructors.
    IFrameWindow frame{1};
    IToolBar bar{151, &frame};
    IToolBarButton settings{500, &bar, &bar};
    IToolBarButton search{503, &bar, &bar};
    IToolBarButton help{501, &bar, &bar};
    IInfoArea status{&frame};
};

void enter(QWidget* widget)
{
    // The local and window positions are both (1, 1), and the global position is mapped from the
    // widget, so the event looks like the pointer is just inside its top-left corner.
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
    QCoreApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

TEST(ToolBar, PlacesItsControlsInGroupsAboveTheClient)
{
    ToolBarFrame f;
    auto* bar = qobject_cast<QToolBar*>(f.bar.widget());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(qobject_cast<QMainWindow*>(f.frame.widget())->toolBarArea(bar), Qt::TopToolBarArea);
    // One separator between the two groups, none before the first.
    std::vector<bool> separators;
    for (QAction* action : bar->actions())
        separators.push_back(action->isSeparator());
    // The four actions are settings, search, a separator and help, so index 3 is the help button.
    EXPECT_EQ(separators, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(bar->widgetForAction(bar->actions().at(3)), f.help.widget());
    EXPECT_TRUE(f.help.isVisible());
}

TEST(ToolBar, FloatsUnderItsOwnTitle)
{
    ToolBarFrame f;
    f.bar.setFloatingTitle("Toolbar");
    auto* bar = qobject_cast<QToolBar*>(f.bar.widget());
    EXPECT_EQ(f.bar.floatingTitle(), IString("Toolbar"));
    EXPECT_TRUE(bar->isFloatable());
    EXPECT_EQ(bar->windowTitle(), QString("Toolbar"));
}

TEST(ToolBar, ButtonsDrawTheirBitmapAtTheStandardSize)
{
    // The size is static, so it is restored right after the frame is built. Otherwise later tests
    // would inherit 25x24. The check below still sees 25x24, which shows that buttons take the
    // size when they are constructed.
    ISize before = IToolBarButton::standardBitmapSize();
    EXPECT_EQ(before, ISize(20, 17));
    IToolBarButton::setStandardBitmapSize(ISize(25, 24));
    ToolBarFrame f;
    IToolBarButton::setStandardBitmapSize(before);
    QToolButton* button = f.button(f.settings);
    EXPECT_EQ(button->iconSize(), QSize(25, 24));
    ASSERT_FALSE(button->icon().isNull());
    // Crisp at two device pixels per point: a bitmap of twice the size, not a blurred one.
    QPixmap doubled = button->icon().pixmap(QSize(25, 24), 2.0);
    EXPECT_EQ(doubled.size(), QSize(50, 48));
    QImage image = doubled.toImage();
    // Each 2x2 block of a bitmap doubled pixel by pixel has equal corners, for example (0,0) and
    // (1,1). Blurred scaling would mix neighbouring pixels instead.
    for (int y = 0; y < 48; y += 2) {
        for (int x = 0; x < 50; x += 2)
            ASSERT_EQ(image.pixel(x, y), image.pixel(x + 1, y + 1)) << x << "," << y;
    }
}

TEST(ToolBar, ButtonCommandsGoToTheBarThenToTheFrame)
{
    ToolBarFrame f;
    CommandLog frameLog;
    frameLog.handleEventsFor(&f.frame);
    f.button(f.settings)->click();
    // No handler is on the bar yet, so the click reaches the frame.
    EXPECT_EQ(frameLog.seen, (std::vector<std::pair<unsigned long, unsigned short>>{{500, CMDSRC_PUSHBUTTON}}));

    CommandLog barLog;
    barLog.handleEventsFor(&f.bar);
    f.button(f.search)->click();
    EXPECT_EQ(barLog.seen, (std::vector<std::pair<unsigned long, unsigned short>>{{503, CMDSRC_PUSHBUTTON}}));
    // Once the bar's log handles 503, the frame's log stays at its one entry.
    EXPECT_EQ(frameLog.seen.size(), 1u);

    f.search.disable();
    f.button(f.search)->click();
    // A disabled button's click sends no command.
    EXPECT_EQ(barLog.seen.size(), 1u);
}

TEST(ToolBar, FlyOverHelpShowsTheShortTextBesideAndTheLongTextInTheStatusLine)
{
    ToolBarFrame f;
    IFlyText fly(152, &f.frame);
    IFlyOverHelpHandler help(&fly, &f.status, 10);
    help.setLongStringTableOffset(1000).setDefaultText("bereit");
    help.handleEventsFor(&f.bar);

    // The status line changes as soon as the pointer enters, while the fly text appears only
    // later; qWaitFor allows up to two seconds.
    enter(f.settings.widget());
    EXPECT_EQ(f.status.text(), IString("Die Einstellungen von Vesk/2 bearbeiten"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fly.isVisible(); }, 2000));
    EXPECT_EQ(fly.text(), IString("Einstellungen"));
    // Below the button, not over it.
    QPoint buttonBottom = f.settings.widget()->mapToGlobal(QPoint(0, f.settings.widget()->height()));
    EXPECT_GE(fly.widget()->geometry().top(), buttonBottom.y());

    // Straight onto the next button.
    leave(f.settings.widget());
    enter(f.help.widget());
    // Moving straight onto another button hides the old fly text at once, before the new one is
    // shown.
    EXPECT_FALSE(fly.isVisible());
    EXPECT_EQ(f.status.text(), IString("Hilfe zu diesem Fenster anzeigen"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fly.isVisible(); }, 2000));
    EXPECT_EQ(fly.text(), IString("Hilfe"));

    leave(f.help.widget());
    EXPECT_FALSE(fly.isVisible());
    EXPECT_EQ(f.status.text(), IString("bereit"));
}

TEST(ToolBar, FlyOverHelpLeavesTheFlyTextHiddenWithoutAString)
{
    ToolBarFrame f;
    IToolBarButton unnamed(777, &f.bar, &f.bar);
    f.bar.addAsLast(&unnamed);
    IFlyText fly(152, &f.frame);
    IFlyOverHelpHandler help(&fly, &f.status, 0);
    help.setLongStringTableOffset(1000);
    help.handleEventsFor(&f.bar);
    f.status.setText("alt");

    // Button 777 has no strings: the status line is emptied rather than keeping "alt", and the fly
    // text stays hidden after 50 ms.
    enter(unnamed.widget());
    QTest::qWait(50);
    EXPECT_FALSE(fly.isVisible());
    EXPECT_EQ(f.status.text(), IString(""));
}

TEST(ToolBar, FlyOverHelpOutlivesItsWindows)
{
    ToolBarFrame f;
    // The handler starts without fly text and gets one that is destroyed at the end of the inner
    // block. Entering a button afterwards must still update the status line.
    auto help = std::make_unique<IFlyOverHelpHandler>(nullptr, &f.status, 0);
    {
        IFlyText fly(152, &f.frame);
        help->setFlyText(&fly).setLongStringTableOffset(1000);
        help->handleEventsFor(&f.bar);
    }
    enter(f.search.widget());
    QTest::qWait(20);
    EXPECT_EQ(f.status.text(), IString("In den Dateilisten mehrerer Systeme suchen"));
    help->stopHandlingEventsFor(&f.bar);
    leave(f.search.widget());
    EXPECT_EQ(f.status.text(), IString(""));
    // After the handler is destroyed, hovering another button leaves the status line untouched.
    help.reset();
    enter(f.settings.widget());
    EXPECT_EQ(f.status.text(), IString(""));
}

TEST(InfoArea, ShowsItsTextAlongTheBottomOfTheFrame)
{
    ToolBarFrame f;
    f.status.setText("Lade Systeme...");
    EXPECT_EQ(f.status.text(), IString("Lade Systeme..."));
    QWidget* line = f.status.widget();
    QWidget* frame = f.frame.widget();
    // Geometry is checked only once the frame is exposed. The information line's bottom edge must
    // then map onto the frame's bottom edge.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    EXPECT_EQ(line->mapTo(frame, QPoint(0, line->height())).y(), frame->height());
    EXPECT_GT(line->height(), 0);
    EXPECT_EQ(line->findChild<QLabel*>()->text(), QString("Lade Systeme..."));
}
