#pragma once
// TerminationSignals: SIGTERM and SIGHUP (a logout, a shutdown, kill) close a
// frame window as its close button does, so that the program ends through its
// message loop and writes what its own exit writes. The signal handler only
// writes a byte to a pipe; the message loop reads it and posts the frame its
// close command. While the object lives, it is the one to handle the two
// signals (one ignored from the start stays ignored); afterwards they are
// handled as before. It is made first thing at start-up, before the frame
// exists: a signal that comes meanwhile waits in the pipe and closes the frame
// once the program runs, instead of killing it half-started.

#include "IWindowHandle.h"

#include <csignal>
#include <memory>

class QSocketNotifier;

class TerminationSignals {
public:
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // From the next run of the message loop on, a signal (also one that came
    // before) closes frame. Needs the application's message loop.
    void closeOnSignal(const IWindowHandle& frame);
    // Stops watching before the message loop goes away; a signal after this
    // is swallowed while the program ends anyway.
    void stopClosing();

private:
    void closeFrame();

    IWindowHandle m_frame;
    int m_pipe[2] = {-1, -1};
    struct sigaction m_previous[2] = {};
    std::unique_ptr<QSocketNotifier> m_notifier;
};
