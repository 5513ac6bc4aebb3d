#pragma once
// X11Connection: the program's own connection to the X server, for the few
// window manager conversations (EWMH) that Qt has no call for. Only the
// platform layer talks to the X server this way.

#include <xcb/xcb.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>

// The source indication of a message to the window manager that a normal
// application sends about its own windows (a pager sends 2).
constexpr uint32_t x11SourceApplication = 1;

// A reply of the X server, freed with it.
template <typename Reply>
using X11Reply = std::unique_ptr<Reply, decltype(&std::free)>;

// Qt's connection; nullptr on any platform but xcb.
xcb_connection_t* X11Connection();
// The atom of the name; XCB_ATOM_NONE when the server does not answer.
xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name);
// The root window of the screen that holds window; XCB_WINDOW_NONE when the
// window is gone.
xcb_window_t X11RootOf(xcb_connection_t* connection, xcb_window_t window);
// The 32-bit values of the window's property of the type (cardinals, atoms,
// windows); empty when the window has no such property or is gone.
std::vector<uint32_t> X11Cardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                   xcb_atom_t type);
// A window manager that follows EWMH runs on the screen of root: its check
// window exists and names itself (_NET_SUPPORTING_WM_CHECK).
bool X11WindowManagerRuns(xcb_connection_t* connection, xcb_window_t root);
// Sends the window manager a message of the type about window, with up to
// five data words; it takes such messages from the root window.
void SendToWindowManager(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                         std::initializer_list<uint32_t> data);
