#include "PostedMessages.h"

#include "WindowData.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <atomic>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace {

// Qt hands a posted event from the posting thread to the receiving one under
// a lock inside its own library, which ThreadSanitizer does not see; without
// this and received() it takes everything the poster wrote into the message
// for a race.
void handOver([[maybe_unused]] QEvent* message)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(message);
#endif
}

class PostedMessage : public QEvent {
public:
    static QEvent::Type messageType()
    {
        static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    PostedMessage(const IWindowHandle& handle, unsigned long eventId, const IEventParameter1& parameter1,
                  const IEventParameter2& parameter2, std::shared_ptr<IEventPayload> payload)
        : QEvent(messageType()), event(handle, eventId, parameter1, parameter2)
    {
        event.setPayload(std::move(payload));
    }
    // Qt deletes a message that was never delivered (its receiver went first).
    ~PostedMessage() override { PostedMessages::received(this); }

    IEvent event;
};

class Receiver : public QObject {
protected:
    bool event(QEvent* e) override
    {
        if (e->type() != PostedMessage::messageType())
            return QObject::event(e);
        IEvent& message = static_cast<PostedMessage*>(e)->event;
        if (WindowData* window = WindowData::find(message.handle()))
            window->dispatch(message);
        return true;
    }
};

std::atomic<Receiver*> receiver{nullptr};

}  // namespace

namespace PostedMessages {

void start()
{
    if (receiver.load() || !QCoreApplication::instance())
        return;
    auto* created = new Receiver;
    // Lives as long as the application, so messages posted late are freed with it.
    created->setParent(QCoreApplication::instance());
    receiver.store(created);
    QObject::connect(created, &QObject::destroyed, [] { receiver.store(nullptr); });
}

void post(const IWindowHandle& handle, unsigned long eventId, const IEventParameter1& parameter1,
          const IEventParameter2& parameter2, std::shared_ptr<IEventPayload> payload)
{
    auto* message = new PostedMessage(handle, eventId, parameter1, parameter2, std::move(payload));
    Receiver* target = receiver.load();
    if (!target) {
        delete message;
        return;
    }
    handOver(message);
    QCoreApplication::postEvent(target, message);
}

void received([[maybe_unused]] QEvent* event)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(event);
#endif
}

bool isUserInterfaceThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

}  // namespace PostedMessages
