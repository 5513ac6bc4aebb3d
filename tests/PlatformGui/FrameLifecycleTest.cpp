/*
 * Tests how frames close and what their titles show. NotificationLog records the notification ids
 * of an observed frame. DestroyLog appends its name to a shared vector on WM_DESTROY, which shows
 * the order frames are destroyed in. Closing an auto-deleting owner is expected to notify close
 * and then delete, to destroy the owner before the frame it owns, and to delete the owner object
 * only after pending events are processed.
 */
#include "DialogDriver.h"
#include "IFrameWindow.h"
#include "IHandler.h"
#include "IObserver.h"
#include "ITitle.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

namespace {

class NotificationLog : public IObserver {
public:
    std::vector<std::string> seen;

protected:
    IObserver& dispatchNotificationEvent(const INotificationEvent& event) override
    {
        seen.push_back(event.notificationId());
        return *this;
    }
};

class DestroyLog : public IHandler {
public:
    // The log is held by reference and must outlive the handler.
    explicit DestroyLog(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        if (event.eventId() == WM_DESTROY)
            m_log.push_back(m_name);
        // Returns false so that destruction carries on through the other handlers and default
        // processing.
        return false;
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

}  // namespace

TEST(FrameLifecycle, ClosingTellsTheObserversThenDestroysTheFrameAndTheFramesItOwns)
{
    bool ownerDeleted = false;
    // The destructor sets the flag through the reference, so the test can see when the deferred
    // delete happens.
    struct Owner : IFrameWindow {
        explicit Owner(bool& deleted) : IFrameWindow(1), deleted(deleted) {}
        ~Owner() override { deleted = true; }
        bool& deleted;
    };
    auto* owner = new Owner(ownerDeleted);
    owner->setAutoDeleteObject();
    // The third argument makes owner the owner of this frame, which is loaded from dialog resource
    // 34.
    IFrameWindow owned(IResourceId(34), IWindow::desktopWindow(), owner, IFrameWindow::dialogResource);
    NotificationLog notifications;
    notifications.handleNotificationsFor(*owner);
    std::vector<std::string> destroyed;
    DestroyLog ownerLog(destroyed, "owner");
    DestroyLog ownedLog(destroyed, "owned");
    ownerLog.handleEventsFor(owner);
    ownedLog.handleEventsFor(&owned);

    owner->close();
    EXPECT_EQ(notifications.seen, (std::vector<std::string>{IFrameWindow::closeId, IWindow::deleteId}));
    EXPECT_EQ(destroyed, (std::vector<std::string>{"owner", "owned"}));
    // The window is gone, while the C++ object still lives on the stack.
    EXPECT_FALSE(owned.isValid());
    // The owner object is deleted only once pending events are processed, not inside close.
    DialogDriver::processEvents();
    EXPECT_TRUE(ownerDeleted);
}

TEST(FrameLifecycle, AFrameNotToBeDestroyedOnCloseIsOnlyHidden)
{
    IFrameWindow frame(1);
    frame.setDestroyOnClose(false);
    frame.show();
    NotificationLog notifications;
    notifications.handleNotificationsFor(frame);
    frame.close();
    EXPECT_TRUE(frame.isValid());
    EXPECT_FALSE(frame.isVisible());
    // Even a frame that is only hidden still sends the close notification.
    EXPECT_EQ(notifications.seen, std::vector<std::string>{IFrameWindow::closeId});

    frame.disableNotification();
    frame.close();
    // With notification disabled, a second close adds nothing to the log.
    EXPECT_EQ(notifications.seen.size(), 1u) << "notifications switched off";
}

TEST(FrameLifecycle, TheTitleShowsObjectAndView)
{
    IFrameWindow frame(1);
    ITitle title(&frame, "Vesk/2 v1.0");
    EXPECT_EQ(frame.text(), "Vesk/2 v1.0");
    title.setViewText("Einstellungen");
    // The view text follows the object text, joined by " - ".
    EXPECT_EQ(frame.text(), "Vesk/2 v1.0 - Einstellungen");
}
