/*
 * Offers an escaped exception to the registered handler first. Otherwise it prints one line to
 * standard error with the exception's name, error id and text.
 */
#include "ExceptionReport.h"

#include "IWindow.h"

#include "IException.h"

#include <cstdio>

void ReportEscapedException(IException& exception, IEvent& event)
{
    IWindow::ExceptionFn* function = IWindow::exceptionFunction();
    if (function && function->handleException(exception, event))
        return;
    std::fprintf(stderr, "%s %lu: %s\n", exception.name(), exception.errorId(), exception.what());
}
