/*
 * Registers and unregisters an observer with the WindowData of each window it watches. The
 * observer's list of windows is only read here; WindowData, its friend, is the only other class
 * that can reach it. The destructor walks that list so no window keeps a pointer to a destroyed
 * observer.
 */
#include "IObserver.h"

#include "IWindow.h"
#include "WindowData.h"

IObserver::~IObserver()
{
    // Iterates over a copy because removeObserver, through friendship, may change m_windows during
    // the loop.
    std::vector<WindowData*> windows = m_windows;
    for (WindowData* window : windows)
        window->removeObserver(this);
}

IObserver& IObserver::handleNotificationsFor(IWindow& window)
{
    // A window without window data is ignored, and the call still returns the observer for
    // chaining.
    if (WindowData* data = WindowData::find(window.handle()))
        data->addObserver(this);
    return *this;
}

IObserver& IObserver::stopHandlingNotificationsFor(IWindow& window)
{
    if (WindowData* data = WindowData::find(window.handle()))
        data->removeObserver(this);
    return *this;
}
