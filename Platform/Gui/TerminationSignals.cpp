/*
 * SIGTERM and SIGHUP become a byte in a non-blocking pipe: the handler only writes, and a socket
 * notifier on the read end later posts the frame its close command from the message loop. The
 * constructor installs the handler and keeps each previous disposition, and the destructor puts
 * them back. A signal that comes before closeOnSignal waits as a byte in the pipe until a notifier
 * watches the read end.
 */
#include "TerminationSignals.h"

#include "WindowMessages.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace {

constexpr int handledSignals[] = {SIGTERM, SIGHUP};

// The pipe's write end for the handler; -1 while no object lives.
volatile std::sig_atomic_t signalPipe = -1;

void onSignal(int)
{
    // write may change errno, and the interrupted code may be reading it.
    const int savedErrno = errno;
    const char byte = 0;
    if (signalPipe >= 0) {
        // A full pipe already holds a request to close.
        [[maybe_unused]] const ssize_t written = write(signalPipe, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals()
{
    // On failure m_pipe stays {-1, -1}, no handler is installed, and closeOnSignal and the
    // destructor do nothing.
    if (pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    signalPipe = m_pipe[1];
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(handledSignals); ++i) {
        // A signal ignored from the start (nohup) stays ignored.
        sigaction(handledSignals[i], nullptr, &m_previous[i]);
        if (m_previous[i].sa_handler != SIG_IGN)
            sigaction(handledSignals[i], &action, nullptr);
    }
}

void TerminationSignals::closeOnSignal(const IWindowHandle& frame)
{
    if (m_pipe[0] < 0)
        return;
    m_frame = frame;
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { closeFrame(); });
}

void TerminationSignals::stopClosing()
{
    m_notifier.reset();
}

TerminationSignals::~TerminationSignals()
{
    if (m_pipe[0] < 0)
        return;
    for (size_t i = 0; i < std::size(handledSignals); ++i)
        sigaction(handledSignals[i], &m_previous[i], nullptr);
    // Cleared after the old handlers are back and before the pipe is closed.
    signalPipe = -1;
    m_notifier.reset();
    close(m_pipe[0]);
    close(m_pipe[1]);
}

void TerminationSignals::closeFrame()
{
    char bytes[16];
    // Draining every byte makes several signals yield one close and stops the notifier firing
    // again; on the empty non-blocking pipe, read returns -1 and the loop ends.
    while (read(m_pipe[0], bytes, sizeof bytes) > 0) {
    }
    m_frame.postEvent(WM_SYSCOMMAND, IEventParameter1(SC_CLOSE, 0), IEventParameter2(CMDSRC_OTHER, 0));
}
