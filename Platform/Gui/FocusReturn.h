#pragma once
// FocusReturn: while a modal window runs it has the keyboard; when it ends,
// the control that had the focus before gets it back, as in Presentation
// Manager, and its window is the active one again. The help window gives the
// keyboard back the same way when it closes.

#include <QPointer>
#include <QWidget>

class FocusReturn {
public:
    // Remembers the control that has the focus before modalWindow shows.
    // When one dialog follows another, the focus may still be in the one that
    // has just gone, or nowhere: then it goes back into the window that
    // modalWindow belongs to. When the program is still making a window
    // active, the window manager may have put the focus anywhere meanwhile:
    // it goes back into that window.
    explicit FocusReturn(const QWidget* modalWindow);
    // Gives the focus back and activates its window, when that still shows.
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

    // Gives nothing back at the end: the keyboard stays where the user put it.
    void forget() { m_control = nullptr; }

private:
    QPointer<QWidget> m_control;
};
