#pragma once
// TaskBarEntry: whether the desktop's task bar (the window list) shows a
// top-level window. Every frame is in it from the start; on X11 a window that
// is left out carries the state _NET_WM_STATE_SKIP_TASKBAR of the window
// manager hints (EWMH), and stays a normal top-level window otherwise.

class QWidget;

// Leaves the window out of the task bar from now on, also when it is hidden
// and shown again.
void RemoveFromTaskBar(QWidget* window);
