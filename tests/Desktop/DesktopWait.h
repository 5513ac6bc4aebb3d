#pragma once
// Waiting for the window manager of the test's X session: it frames, places and
// activates a window some time after the window is shown.

class QWidget;

// Until the window is on the screen with the window manager's decoration around
// it, and at the place and size it keeps.
bool WaitForFrame(QWidget* window, int timeoutMs = 5000);
// Until the window is the active one, the one that gets the keys.
bool WaitForActive(QWidget* window, int timeoutMs = 5000);
