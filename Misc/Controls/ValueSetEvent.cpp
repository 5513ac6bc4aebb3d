#include "ValueSetEvent.h"

#include "ValueSet.h"
#include "WindowQueries.h"

CValueSetEvent::CValueSetEvent(IEvent& event) : IControlEvent(event)
{
}

CValueSet* CValueSetEvent::valueSet() const
{
    // The value set's own handlers see the event as the control's; its
    // owner's see it as their own and find the control by its id.
    if (auto* control = dynamic_cast<CValueSet*>(window()))
        return control;
    return dynamic_cast<CValueSet*>(IWindow::windowWithHandle(WindowFromId(handle(), controlId())));
}

unsigned long CValueSetEvent::row() const
{
    return parameter2().number1();
}

unsigned long CValueSetEvent::column() const
{
    return parameter2().number2();
}

IPoint CValueSetEvent::rowAndColumn() const
{
    return IPoint(static_cast<IPoint::Coord>(column()), static_cast<IPoint::Coord>(row()));
}
