#include "GuiApplication.h"

#include "ExceptionReport.h"
#include "WindowData.h"

#include "IException.h"

GuiApplication::GuiApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuiApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (IException& exception) {
        // The window the event was for, when it is one of the system's.
        WindowData* window = nullptr;
        for (QObject* object = receiver; object && !window; object = object->parent()) {
            if (object->isWidgetType())
                window = WindowData::find(static_cast<QWidget*>(object));
        }
        IEvent escaped(window ? window->handle() : IWindowHandle(), 0);
        ReportEscapedException(exception, escaped);
        return false;
    }
}
