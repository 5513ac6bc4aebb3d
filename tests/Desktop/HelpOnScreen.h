#pragma once
// The help window as the user sees it on the desktop: shown, standing above a
// window with the keyboard, and gone with the keyboard back where it was.

class QWidget;

// The help window, while it is on the screen.
QWidget* ShownHelp();
// The help stands above window in the window manager's stacking order and has the keyboard.
bool HelpInFrontOf(const QWidget* window);
// The control has the keyboard, in Qt's view and in the window manager's, and
// no help is shown. A window without a control that takes the keyboard has
// the keyboard itself.
bool HasKeyboardBackFromHelp(const QWidget* control);
