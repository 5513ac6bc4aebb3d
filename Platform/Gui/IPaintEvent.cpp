/*
 * Looks up the window data by the event's handle to get the area to repaint and its presentation
 * space. Without data, the answers are an empty rectangle and an invalid space, so clearBackground
 * draws nothing.
 */
#include "IPaintEvent.h"

#include "WindowData.h"

IRectangle IPaintEvent::rect() const
{
    WindowData* window = WindowData::find(handle());
    return window ? window->paintRect : IRectangle();
}

IPresSpaceHandle IPaintEvent::presSpaceHandle() const
{
    WindowData* window = WindowData::find(handle());
    return window ? IPresSpaceHandle(window->presSpace()) : IPresSpaceHandle();
}

void IPaintEvent::clearBackground(const IColor& color) const
{
    presSpaceHandle().fillRect(rect(), color);
}
