/*
 * Makes the Delete key call the container's Discard. Any other key returns false, so it passes on
 * to other handlers.
 */
#include "AliasDiscardKeyHandler.h"

#include "AliasContainer.h"

bool CAliasDiscardKeyHandler::virtualKeyPress(IKeyboardEvent& event)
{
    if (event.virtualKey() != IKeyboardEvent::deleteKey)
        return false;
    m_container->Discard();
    return true;
}
