/*
 * Checks that positions, sizes and mouse coordinates count y upward from the lower edge of the
 * desktop or parent window, while Qt counts down from the top. Each test sets geometry through the
 * wrappers, then compares with the Qt widget after flipping by the screen or parent height. A
 * flipped axis therefore shows as a mismatch in one direction. ClickLog and sendMouse feed
 * synthetic Qt mouse events to a canvas and record the button, action and converted position the
 * handler receives.
 */
#include "DialogDriver.h"
#include "ICanvas.h"
#include "IFrameWindow.h"
#include "IMouseHandler.h"
#include "IResourceLibrary.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Flipping a bottom-up y of a rectangle of height h gives the Qt top as screenHeight() - y - h.
int screenHeight()
{
    return QGuiApplication::primaryScreen()->geometry().height();
}

class ClickLog : public IMouseHandler {
public:
    std::vector<std::tuple<IMouseClickEvent::MouseButton, IMouseClickEvent::MouseAction, IPoint>> clicks;

protected:
    bool mouseClicked(IMouseClickEvent& event) override
    {
        clicks.emplace_back(event.mouseButton(), event.mouseAction(), event.mousePosition());
        return false;
    }
};

void sendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at)
{
    // A release carries no buttons still held and a press carries its button. The global position
    // is mapped from the widget so both positions agree.
    QMouseEvent event(type, at, widget->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

TEST(Coordinates, AFrameIsPlacedFromTheLowerLeftCornerOfTheDesktop)
{
    IFrameWindow frame(1);
    frame.moveSizeTo(IRectangle(IPoint(100, 50), ISize(300, 200)));
    // Measured as the user sees it: shown, with the frame around it.
    frame.show();
    // frameGeometry includes the window system's frame, so this checks the outer rectangle that
    // moveSizeTo set.
    QRect geometry = frame.widget()->frameGeometry();
    EXPECT_EQ(geometry.left(), 100);
    // The lower edge is at 50 and the height is 200, so the Qt top is screenHeight() - 250.
    EXPECT_EQ(geometry.top(), screenHeight() - 50 - 200);
    EXPECT_EQ(geometry.size(), QSize(300, 200));
    EXPECT_EQ(frame.rect(), IRectangle(IPoint(100, 50), ISize(300, 200)));

    // Sizing keeps the lower left corner where it is.
    frame.sizeTo(ISize(300, 120));
    // Only the height changed, so the Qt top moves to screenHeight() - 170 while the position
    // stays (100, 50).
    EXPECT_EQ(frame.widget()->frameGeometry().top(), screenHeight() - 50 - 120);
    EXPECT_EQ(frame.position(), IPoint(100, 50));
}

TEST(Coordinates, AChildWindowIsPlacedFromTheLowerLeftCornerOfItsParent)
{
    IFrameWindow frame(1);
    ICanvas outer(2, &frame, &frame);
    frame.setClient(&outer);
    // The frame is shown at its size first, so outer has its final height before inner is placed
    // against it.
    frame.widget()->resize(200, 150);
    frame.widget()->show();
    int height = outer.widget()->height();
    ICanvas inner(3, &outer, &outer, IRectangle(IPoint(10, 20), ISize(30, 40)));
    // The lower edge at 20 plus 40 rows of its own puts inner's Qt top at height - 60.
    EXPECT_EQ(inner.widget()->geometry(), QRect(10, height - 20 - 40, 30, 40));
    EXPECT_EQ(inner.rect(), IRectangle(IPoint(10, 20), ISize(30, 40)));
    EXPECT_EQ(inner.parent(), &outer);

    // The lowest left pixel of the inner window, seen from the outer one and the desktop.
    EXPECT_EQ(IWindow::mapPoint(IPoint(0, 0), inner.handle(), outer.handle()), IPoint(10, 20));
    IPoint onDesktop = IWindow::mapPoint(IPoint(0, 0), inner.handle(), IWindow::desktopWindow()->handle());
    // Qt row 39 is inner's lowest row. Flipping its global position with screenHeight() - 1 - y
    // gives the desktop's bottom-up row, since rows run 0 to height - 1.
    QPoint global = inner.widget()->mapToGlobal(QPoint(0, 39));
    EXPECT_EQ(onDesktop, IPoint(global.x(), screenHeight() - 1 - global.y()));
    EXPECT_EQ(IWindow::mapPoint(onDesktop, IWindow::desktopWindow()->handle(), inner.handle()), IPoint(0, 0));
}

TEST(Coordinates, MousePositionsCountRowsFromTheBottomOfTheWindow)
{
    IFrameWindow frame(1);
    ICanvas canvas(2, &frame, &frame, IRectangle(IPoint(0, 0), ISize(50, 40)));
    ClickLog log;
    log.handleEventsFor(&canvas);
    QWidget* widget = canvas.widget();
    // In a 40-row canvas, Qt row 7 is bottom-up row 40 - 1 - 7 = 32, and row 39 becomes row 0.
    sendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 7));
    sendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 7));
    sendMouse(widget, QEvent::MouseButtonPress, Qt::RightButton, QPoint(0, 39));

    using E = IMouseClickEvent;
    // A press and release of button 1 give down, up and then click. The lone right press gives
    // only down, as button2.
    std::vector<std::tuple<E::MouseButton, E::MouseAction, IPoint>> expected{
        {E::button1, E::down, IPoint(5, 32)},
        {E::button1, E::up, IPoint(5, 32)},
        {E::button1, E::click, IPoint(5, 32)},
        {E::button2, E::down, IPoint(0, 0)},
    };
    EXPECT_EQ(log.clicks, expected);
}

// A dialog is centred in its constructor, before it is first shown: the size
// it is measured by must be the one its template's layout gives it on screen.
// The window system's border, unknown until the window is shown, may shift it
// by a few pixels.
TEST(Coordinates, ADialogTemplateCentredBeforeItIsShownStaysCentredWhenShown)
{
    static const IResourceLibrary library("GuiTests");
    IFrameWindow dialog(IResourceId(900, &library), IWindow::desktopWindow(), nullptr, IFrameWindow::dialogResource);
    dialog.centerOnParent();
    dialog.show();
    QRect shown = dialog.widget()->frameGeometry();
    QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Allowance for the window system's border described above.
    constexpr int border = 4;
    EXPECT_LE(std::abs(shown.center().x() - screen.center().x()), border) << shown.x() << "," << shown.y();
    EXPECT_LE(std::abs(shown.center().y() - screen.center().y()), border) << shown.x() << "," << shown.y();
}

TEST(Coordinates, CentringOnTheDesktopHalvesTheSpareRoomTowardZero)
{
    IFrameWindow frame(1);
    ISize desktop = IWindow::desktopWindow()->size();
    // The spare room is 11 across and -7 up. Halved toward zero, 5.5 becomes 5 and -3.5 becomes
    // -3.
    frame.sizeTo(ISize(desktop.width() - 11, desktop.height() + 7));
    frame.centerOnParent();
    EXPECT_EQ(frame.position(), IPoint(5, -3));
}
