#pragma once
// PostedMessages: the queue of messages posted to windows. Every posted
// message goes through one receiver object on the user-interface thread, so
// messages arrive in the order they were posted, from whatever thread. A
// message whose window has gone is dropped and its payload freed.

#include "IEvent.h"

#include <memory>

class QEvent;

namespace PostedMessages {

// Makes the receiver on the calling thread, which must be the user-interface
// thread; later calls do nothing.
void start();

// Queues one message; never blocks. Without a receiver the message is dropped.
void post(const IWindowHandle& handle, unsigned long eventId, const IEventParameter1& parameter1,
          const IEventParameter2& parameter2, std::shared_ptr<IEventPayload> payload);

// Called first for every event the application delivers, before anything
// reads it: the event may be a message that another thread posted. Tells
// ThreadSanitizer of the hand-over; other builds do nothing here.
void received(QEvent* event);

// True on the thread that runs the user interface.
bool isUserInterfaceThread();

}  // namespace PostedMessages
