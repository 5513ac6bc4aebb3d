#pragma once
// WindowActivation: making one of the program's own windows the active one,
// the one that gets the keys. On X11 the program asks the window manager, as
// an application should (_NET_ACTIVE_WINDOW from source 1 with the time of the
// user's last key or button press), and lets it move the focus.
//
// Qt does not ask while its focus is still in a dialog of the window, as when
// the dialog has just ended: it sets the X focus itself, and the window manager,
// which learns of the dialog's end only then, moves the focus by its own rules
// afterwards. openbox gives it to no window that is left out of the task bar.

class QEvent;
class QWidget;

// Asks for window to become the active window.
void RequestActivation(QWidget* window);
// Notes the time of a key or button press that came from the window system,
// which the next request carries; other events are passed over.
void NoteUserAction(const QEvent* event);
