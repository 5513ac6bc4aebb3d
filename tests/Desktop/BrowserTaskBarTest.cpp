// A browser is in the task bar only when the settings say so; left out, it is
// still a normal top-level window that the window manager frames and lists
// among its clients.

#include "DesktopWait.h"
#include "X11Client.h"

#include "Alias.h"
#include "BrowserWindow.h"
#include "Config.h"

#include "DialogDriver.h"
#include "TempDir.h"
#include "WindowMessages.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool Has(const std::vector<std::string>& states, const char* state)
{
    return std::find(states.begin(), states.end(), state) != states.end();
}

}  // namespace

TEST(BrowserTaskBar, TheBrowserIsInTheTaskBarExactlyWhenTheSettingsSay)
{
    const uint32_t flags = config.Flags();
    TempDir lists;
    lists.write("FILES.TXT", "FILES.ZIP 1234 the list\r\n");
    const struct {
        bool inTaskList;
        const char* why;
    } cases[] = {
        {false, "the default: browsers stay out of the task bar"},
        {true, "the user wants them there"},
    };
    for (const auto& c : cases) {
        config.SetFlags(c.inTaskList ? flags | CConfig::browserInTaskList : flags & ~CConfig::browserInTaskList);
        CAlias alias;
        alias.SetSystem("Remote").SetListName("FILES.TXT");
        auto* browser = new CBrowserWindow((lists.dir() + "FILES.TXT").c_str(), &alias, IRectangle(), nullptr, 50,
                                           IWindow::desktopWindow(), nullptr);
        browser->setAutoDeleteObject();
        QWidget* window = browser->widget();
        // Hidden and shown again, as the window manager forgets a hidden
        // window's states.
        for (int shown = 1; shown <= 2; ++shown) {
            browser->show();
            ASSERT_TRUE(WaitForFrame(window)) << c.why;
            ASSERT_TRUE(WaitForActive(window)) << c.why;
            EXPECT_EQ(Has(WindowManagerStates(window), "_NET_WM_STATE_SKIP_TASKBAR"), !c.inTaskList)
                << c.why << ", shown " << shown << " times";
            EXPECT_FALSE(Has(WindowManagerStates(window), "_NET_WM_STATE_SKIP_PAGER")) << c.why;
            EXPECT_EQ(WindowType(window), "_NET_WM_WINDOW_TYPE_NORMAL") << c.why;
            browser->show(false);
            EXPECT_TRUE(QTest::qWaitFor([window] { return !window->isVisible(); }, 5000));
        }
        browser->sendEvent(WM_CLOSE);
        DialogDriver::processEvents();
    }
    config.SetFlags(flags);
}
