/*
 * Tests frames loaded from resources together with their menus and accelerators. IMenuBar checks,
 * unchecks and disables items by command id, and throws IInvalidParameter for an unknown item or a
 * menu the resource lacks. Triggering a menu item, or pressing a key once the window is active, is
 * expected to send WM_COMMAND with source CMDSRC_MENU or CMDSRC_ACCELERATOR. menuItem finds the
 * menu's QAction for a command id.
 */
#include "CommandLog.h"
#include "DialogDriver.h"
#include "IAccelerator.h"
#include "IFrameWindow.h"
#include "IMenuBar.h"
#include "WindowMessages.h"

#include "IException.h"

#include <QAction>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Matches the "id" property of the frame's actions. Actions with a shortcut are skipped, so an
// accelerator action with the same id is not returned. Returns nullptr when nothing matches.
QAction* menuItem(const IFrameWindow& frame, unsigned long id)
{
    const auto actions = frame.widget()->findChildren<QAction*>();
    for (QAction* action : actions) {
        if (action->property("id").toULongLong() == id && action->shortcut().isEmpty())
            return action;
    }
    return nullptr;
}

}  // namespace

TEST(FrameResource, MenuItemsAreCheckedAndEnabledByTheirCommandIds)
{
    IFrameWindow frame(IResourceId(150), IWindow::desktopWindow(), nullptr);
    IMenuBar menu(IResourceId(150), &frame);
    menu.checkItem(126);
    menu.uncheckItem(125);
    menu.disableItem(123);
    EXPECT_TRUE(menu.isItemChecked(126));
    EXPECT_FALSE(menu.isItemChecked(125));
    EXPECT_FALSE(menu.isItemEnabled(123));
    EXPECT_TRUE(menu.isItemEnabled(106));
    // An id absent from the menu throws instead of being ignored.
    EXPECT_THROW(menu.checkItem(4711), IInvalidParameter);
    EXPECT_THROW(IMenuBar(IResourceId(153), &frame), IInvalidParameter) << "frame 150 has no menu 153";
}

TEST(FrameResource, MenuItemsAndAcceleratorsIssueTheirCommands)
{
    IFrameWindow frame(IResourceId(153), IWindow::desktopWindow(), nullptr);
    CommandLog commands;
    commands.handleEventsFor(&frame);
    IAccelerator keys(IResourceId(153), &frame);
    frame.widget()->show();
    frame.widget()->activateWindow();
    // Key clicks reach only the active window, so the test stops here if the frame never becomes
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.widget()));

    menuItem(frame, 107)->trigger();
    QTest::keyClick(frame.widget(), Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(frame.widget(), Qt::Key_Down);
    // One menu command and two accelerator commands, in the order they were issued.
    EXPECT_EQ(commands.seen, (std::vector<std::pair<unsigned long, unsigned short>>{
                                 {107, CMDSRC_MENU}, {114, CMDSRC_ACCELERATOR}, {1002, CMDSRC_ACCELERATOR}}));
}

TEST(FrameResource, AnAcceleratorStillActsWhenItsMenuItemIsDisabled)
{
    IFrameWindow frame(IResourceId(150), IWindow::desktopWindow(), nullptr);
    CommandLog commands;
    commands.handleEventsFor(&frame);
    // The IMenuBar is a temporary; the test expects item 106 to stay disabled after it is gone.
    IMenuBar(IResourceId(150), &frame).disableItem(106);
    IAccelerator keys(IResourceId(150), &frame);
    frame.widget()->show();
    frame.widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.widget()));
    QTest::keyClick(frame.widget(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(commands.seen, (std::vector<std::pair<unsigned long, unsigned short>>{{106, CMDSRC_ACCELERATOR}}));
}
