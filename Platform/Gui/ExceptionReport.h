#pragma once
// ExceptionReport: where an IException goes that escaped the handling of an
// event: to the process's exception function (IWindow::setExceptionFunction),
// or to standard error when there is none or it declines.

class IEvent;
class IException;

void ReportEscapedException(IException& exception, IEvent& event);
