/*
 * Sends WM_COMMAND to command and WM_SYSCOMMAND to systemCommand, each wrapped as an
 * ICommandEvent.
 */
#include "ICommandHandler.h"

#include "WindowMessages.h"

bool ICommandHandler::dispatchHandlerEvent(IEvent& event)
{
    if (event.eventId() != WM_COMMAND && event.eventId() != WM_SYSCOMMAND)
        return false;
    ICommandEvent commandEvent(event);
    bool handled = event.eventId() == WM_COMMAND ? command(commandEvent) : systemCommand(commandEvent);
    // The wrapper is copy-constructed from the event, so the result an override set on it is
    // copied back here.
    event.setResult(commandEvent.result());
    return handled;
}

bool ICommandHandler::command(ICommandEvent&)
{
    return false;
}

bool ICommandHandler::systemCommand(ICommandEvent&)
{
    return false;
}
