#include "PostedMessages.h"

#include "WindowData.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <atomic>

namespace {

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
    QCoreApplication::postEvent(target, message);
}

bool isUserInterfaceThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

}  // namespace PostedMessages
