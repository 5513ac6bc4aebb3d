/*
 * Forwards each notification from an observed browser window to the alias container.
 */
#include "AliasBrowserObserver.h"

#include "AliasContainer.h"

IObserver& CAliasBrowserObserver::dispatchNotificationEvent(const INotificationEvent& event)
{
    m_container.OnNotification(event);
    return *this;
}
