/*
 * Routes the alias container's user events to it: a loaded record, the end of a load, a dropped
 * file name. Any other event returns false, so it passes on to other handlers.
 */
#include "AliasContainerHandler.h"

#include "AliasContainer.h"
#include "AliasContainerObj.h"

bool CAliasContainerHandler::dispatchHandlerEvent(IEvent& event)
{
    switch (event.eventId()) {
    case CAliasContainer::addAliasId:
        // takePayload moves the object out of the event. An event without one is still consumed.
        if (auto record = event.takePayload<CAliasContainerObj>())
            m_container->OnAddAlias(std::move(record));
        return true;
    case CAliasContainer::loadDoneId:
        // The second parameter tells whether the load ran to completeLoad.
        m_container->OnLoadDone(event.parameter1().asUnsignedLong(),
                                event.parameter2().asUnsignedLong() == CAliasLoadThread::completeLoad);
        return true;
    case CAliasContainer::droppedFileId:
        if (auto fileName = event.takePayload<IString>())
            m_container->OnDroppedFile(std::move(fileName));
        return true;
    default:
        return false;
    }
}
