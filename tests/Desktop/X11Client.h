#pragma once
// What the window manager does to and sees of a client window, done and read
// on the X server as the window manager does it.

#include <QRect>

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

// Asks the window to close as the close button of its decoration does
// (WM_DELETE_WINDOW of WM_PROTOCOLS).
void CloseFromTheDecoration(const QWidget* window);
void CloseFromTheDecoration(uint32_t window);
// The windows the window manager manages (_NET_CLIENT_LIST) that belong to
// the process (_NET_WM_PID).
std::vector<uint32_t> ClientWindowsOf(int64_t processId);
// A managed window's frame on the screen: the window and the decoration the
// window manager announces for it (_NET_FRAME_EXTENTS), in Qt's coordinates.
QRect FrameOf(uint32_t window);
// The frame the window manager drew around the window, as the X server has it
// (the window's ancestor that is a child of the root), in Qt's coordinates: on
// a scaled desktop the smallest rectangle of Qt's that covers it.
QRect DrawnFrameOf(const QWidget* window);
// The work area of the current desktop that the window manager announces
// (_NET_WORKAREA: the screen without task bars and panels), in Qt's coordinates;
// the whole screen when it announces none.
QRect WorkArea();
// The drawn frame lies wholly in the work area, counted in the X server's pixels.
bool DrawnFrameLiesInTheWorkArea(const QWidget* window);
// The names of the window manager states (_NET_WM_STATE) the window has now.
std::vector<std::string> WindowManagerStates(const QWidget* window);
// The name of the window's type (_NET_WM_WINDOW_TYPE); empty when it has none.
std::string WindowType(const QWidget* window);
// The window stands higher than another in the window manager's stacking
// order (_NET_CLIENT_LIST_STACKING); false when either is not managed.
bool StandsAbove(const QWidget* window, const QWidget* other);
// The window manager has made the window the active one (_NET_ACTIVE_WINDOW).
bool IsActiveWindow(const QWidget* window);
// The windows titled name (_NET_WM_NAME) that are on the screen now.
std::vector<uint32_t> ViewableWindowsNamed(const std::string& name);
// The process of the window manager: the client that made its check window
// (_NET_SUPPORTING_WM_CHECK), as the X server knows it; 0 when none runs.
int64_t WindowManagerProcess();
