#pragma once
// WindowWithdrawal: taking a top-level window off the screen as ICCCM has a
// client withdraw it. Qt unmaps the window and sends the window manager the
// synthetic UnmapNotify; the window manager takes the frame down when it gets
// to it. A slow or busy window manager may act on the window's map request
// only after that, and then maps a window the program has hidden, where it
// stands unpainted beside whatever the program shows next.
//
// Withdrawing waits, within a bound, until the window manager has managed a
// window whose map it had not acted on yet, then hides it and waits until the
// window manager has set its WM_STATE to Withdrawn or removed it. The wait
// polls the X server and handles no events, so nothing of the program runs
// in between.

class QWidget;

// Hides window; a top-level window on an X display that a window manager
// manages is withdrawn from it first, as above.
void WithdrawWindow(QWidget* window);
