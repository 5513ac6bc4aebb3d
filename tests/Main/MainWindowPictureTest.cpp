#include "MainWindowFixture.h"

#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>

namespace {

// The picture as the screen shows it; also written to $VESK_SCREENSHOT_DIR
// when that is set, for a look by eye.
QImage picture(QWidget* window, const char* name)
{
    QPixmap pixmap = window->grab();
    if (const char* dir = std::getenv("VESK_SCREENSHOT_DIR"))
        pixmap.save(QString("%1/%2.png").arg(dir, name));
    QImage image = pixmap.toImage();
    image.setDevicePixelRatio(1);
    return image;
}

// How many pixels of a part of the picture differ from its most common colour
// by more than a little: a plain area has next to none, text and bitmaps many.
int markedPixels(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    int marked = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            QRgb p = image.pixel(x, y);
            int distance = std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
                           std::abs(qBlue(p) - qBlue(background));
            marked += distance > 60;
        }
    }
    return marked;
}

// The area of a child in the picture of its window, in device pixels.
QRect areaOf(const QWidget* child, const QWidget* window, qreal ratio)
{
    QRect area(child->mapTo(window, QPoint(0, 0)), child->size());
    return QRect((area.topLeft() * ratio), area.size() * ratio).intersected(QRect(QPoint(0, 0), window->size() * ratio));
}

}  // namespace

TEST_F(MainWindowTest, PictureShowsMenuToolBarWithSevenButtonsAndStatusLine)
{
    CMainWindow& window = open();
    window.ShowStatusText("Bereit");
    QWidget* frame = window.widget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    qreal ratio = frame->devicePixelRatioF();
    QImage image = picture(frame, ratio > 1 ? "main-window-hidpi" : "main-window");
    ASSERT_EQ(image.size(), frame->size() * ratio);

    auto* main = qobject_cast<QMainWindow*>(frame);
    QMenuBar* menu = main->menuBar();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->mapTo(frame, QPoint(0, 0)).y(), 0);
    EXPECT_GT(markedPixels(image, areaOf(menu, frame, ratio)), 50) << "menu titles";

    QToolBar* bar = main->findChild<QToolBar*>();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_GT(bar->mapTo(frame, QPoint(0, 0)).y(), menu->mapTo(frame, QPoint(0, 0)).y());
    int buttons = 0;
    for (QToolButton* button : bar->findChildren<QToolButton*>()) {
        if (!button->isVisible() || button->property("id").isNull())
            continue;
        ++buttons;
        EXPECT_GT(markedPixels(image, areaOf(button, frame, ratio)), 20 * ratio * ratio)
            << "bitmap of button " << button->property("id").toInt();
    }
    EXPECT_EQ(buttons, 7);

    QStatusBar* line = main->statusBar();
    ASSERT_TRUE(line->isVisible());
    QRect lineArea = areaOf(line, frame, ratio);
    EXPECT_EQ(lineArea.bottom(), image.height() - 1);
    // Pale grey behind black text.
    QColor behind = image.pixelColor(lineArea.right() - 2, lineArea.center().y());
    EXPECT_EQ(behind, QColor(204, 204, 204));
    EXPECT_GT(markedPixels(image, lineArea), 10) << "status text";
}
