/*
 * Makes the discard menu command call the container's Discard. Other commands return false and
 * pass on.
 */
#include "AliasDiscardHandler.h"

#include "AliasContainer.h"

bool CAliasDiscardHandler::command(ICommandEvent& event)
{
    if (event.commandId() != CAliasContainer::cmdDiscard)
        return false;
    m_container->Discard();
    return true;
}
