#include "GuiApplication.h"

#include "ExceptionReport.h"
#include "PostedMessages.h"
#include "WindowActivation.h"
#include "WindowData.h"

#include "IException.h"

#include <QLibraryInfo>
#include <QTranslator>

GuiApplication::GuiApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The system speaks German: Qt's own windows (the file dialogs) too.
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::German, QLocale::Germany), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

bool GuiApplication::notify(QObject* receiver, QEvent* event)
{
    PostedMessages::received(event);
    NoteWindowEvent(receiver, event);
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
