#pragma once
// TerminationSignals: SIGTERM and SIGHUP (a logout, a shutdown, kill) close a
// frame window as its close button does, so that the program ends through its
// message loop and writes what its own exit writes. The signal handler only
// writes a byte to a pipe; the message loop reads it and posts the frame its
// close command. While the object lives, it is the one to handle the two
// signals (one ignored from the start stays ignored); afterwards they are
// handled as before.

#include "IWindowHandle.h"

#include <csignal>
#include <memory>

class QSocketNotifier;

class TerminationSignals {
public:
    explicit TerminationSignals(const IWindowHandle& frame);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void closeFrame();

    IWindowHandle m_frame;
    int m_pipe[2] = {-1, -1};
    struct sigaction m_previous[2] = {};
    std::unique_ptr<QSocketNotifier> m_notifier;
};
