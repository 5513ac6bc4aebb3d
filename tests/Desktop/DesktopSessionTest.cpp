// The tests in this folder rely on a window manager: without one every frame
// measure and focus check below would pass on bare windows and prove nothing.

#include "DesktopWait.h"

#include <QGuiApplication>
#include <QWidget>

#include <gtest/gtest.h>

TEST(DesktopSession, RunsOnAnXDisplayWhoseWindowManagerFramesAndActivatesWindows)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QWidget window;
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(WaitForFrame(&window));
    EXPECT_GT(window.frameGeometry().height(), window.geometry().height());
    EXPECT_TRUE(WaitForActive(&window));
}
