#pragma once
// GuiApplication: the Qt application of the program. An IException that
// escapes the handling of any Qt event (not only of a window's handlers)
// goes to the exception function instead of through Qt's event loop, which
// cannot pass exceptions on; the event then counts as not handled. It also
// shows the clicks and the windows shown to the activation of a window
// (WindowActivation).

#include <QApplication>

class GuiApplication : public QApplication {
public:
    GuiApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
