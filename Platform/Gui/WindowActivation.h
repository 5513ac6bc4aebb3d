#pragma once
// WindowActivation: making one of the program's own windows the active one,
// the one that gets the keys. On X11 the program asks the window manager, as
// an application should (_NET_ACTIVE_WINDOW from source 1), and lets it move
// the focus.
//
// Window managers differ in what they do with the request when it follows the
// end of a dialog, and EWMH promises nothing: openbox gives the focus to no
// window that is left out of the task bar unless asked, xfwm4 gives it to the
// application's main window by its own rules and then sets the focus asked
// for with the request's time, which the X server drops as older than its own
// focus change. So the request carries a time fresh from the X server, and
// the program then looks where the X server's focus went: when it went to
// another of the program's windows, or to none, the program sets it on the
// window itself, as an ICCCM client with the locally active focus model may,
// a few times within a second at most. The window becomes Qt's active window
// when the X server's focus is in it.

class QEvent;
class QObject;
class QWidget;

// Asks for window to become the active window.
void RequestActivation(QWidget* window);
// The window a request is still under way for, or none: the one the user
// sees in front, whichever window the X server's focus is in meanwhile.
QWidget* WindowBeingActivated();
// Takes note of the events that end what a request still has to do: a click
// of the user's, who has chosen a window himself, and another window shown,
// which is to have the keys now.
void NoteWindowEvent(const QObject* receiver, const QEvent* event);
