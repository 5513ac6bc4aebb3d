#include "WindowWithdrawal.h"

#include "X11Connection.h"

#include <QWidget>

#include <chrono>
#include <thread>

namespace {

// How long the program waits for a window manager that does not answer: much
// longer than a busy one takes, short enough not to leave the user with a
// program that seems to hang.
constexpr std::chrono::milliseconds withdrawalBound{3000};
constexpr std::chrono::milliseconds pollInterval{5};

// The state field of WM_STATE (ICCCM 4.1.3.1); withdrawnState also when the
// window has none.
constexpr uint32_t withdrawnState = 0;

uint32_t WindowManagerState(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_atom_t wmState = X11Atom(connection, "WM_STATE");
    const std::vector<uint32_t> state = X11Cardinals(connection, window, wmState, wmState);
    return state.empty() ? withdrawnState : state.front();
}

bool IsMapped(xcb_connection_t* connection, xcb_window_t window)
{
    X11Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr),
        &std::free);
    return attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
}

// Polls until done holds or the deadline has passed.
template <typename Condition>
void WaitUntil(const std::chrono::steady_clock::time_point& deadline, Condition done)
{
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(pollInterval);
}

}  // namespace

void WithdrawWindow(QWidget* window)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window->isWindow() || !window->isVisible() || !window->testAttribute(Qt::WA_WState_Created) ||
        !X11WindowManagerRuns(connection, X11RootOf(connection, static_cast<xcb_window_t>(window->winId())))) {
        window->hide();
        return;
    }
    const auto xWindow = static_cast<xcb_window_t>(window->winId());
    const auto deadline = std::chrono::steady_clock::now() + withdrawalBound;
    // Shown, but neither mapped nor given a state: the window manager has its
    // map request still to handle.
    WaitUntil(deadline, [&] {
        return WindowManagerState(connection, xWindow) != withdrawnState || IsMapped(connection, xWindow);
    });
    const bool managed = WindowManagerState(connection, xWindow) != withdrawnState;
    window->hide();
    if (managed)
        WaitUntil(deadline, [&] { return WindowManagerState(connection, xWindow) == withdrawnState; });
}
