/*
 * Links a handler to the WindowData of each window it serves; a window whose handle finds no
 * WindowData is skipped after the null check asserts.
 */
#include "IHandler.h"

#include "IWindow.h"
#include "WindowData.h"

#include "IException.h"

IHandler::~IHandler()
{
    // Walks a copy, so the loop is unaffected if detach edits m_windows.
    std::vector<WindowData*> windows = m_windows;
    for (WindowData* window : windows)
        window->detach(this);
}

IHandler& IHandler::handleEventsFor(IWindow* window)
{
    IASSERTPARM(window != nullptr);
    if (WindowData* data = WindowData::find(window->handle()))
        data->attach(this);
    return *this;
}

IHandler& IHandler::stopHandlingEventsFor(IWindow* window)
{
    IASSERTPARM(window != nullptr);
    if (WindowData* data = WindowData::find(window->handle()))
        data->detach(this);
    return *this;
}
