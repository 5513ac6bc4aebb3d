/*
 * Answers questions about a window by its handle through its WindowData, and gives empty results
 * when no window has the handle.
 */
#include "WindowQueries.h"

#include "ValueSetControl.h"
#include "ValueSetWidget.h"
#include "WindowData.h"

IString WindowClassName(const IWindowHandle& handle)
{
    WindowData* window = WindowData::find(handle);
    if (!window)
        return IString();
    if (qobject_cast<ValueSetWidget*>(window->widget()))
        return WC_VALUESET;
    return window->widget()->metaObject()->className();
}

IWindowHandle WindowFromId(const IWindowHandle& parent, unsigned long id)
{
    WindowData* window = WindowData::find(parent);
    QWidget* child = window ? WindowData::childWithId(window->widget(), id) : nullptr;
    // of makes the data on first use, so even a child that has none yet gets a handle.
    return child ? WindowData::of(child)->handle() : IWindowHandle();
}
