/*
 * Forks a child joined to the parent by two pipes, one each way, on which report() writes one byte
 * and awaitWord() reads one; each side closes the pipe ends the other keeps.
 */
#include "ForkedChild.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

void ForkedChild::Line::report()
{
    const char word = 1;
    // Retries only writes interrupted by a signal; any other failure is dropped without a report.
    while (write(m_out, &word, 1) < 0 && errno == EINTR) {
    }
}

bool ForkedChild::Line::awaitWord()
{
    char word;
    ssize_t got;
    do
        got = read(m_in, &word, 1);
    while (got < 0 && errno == EINTR);
    // A read of 0 means every write end is closed, that is, the other side has ended.
    return got == 1;
}

ForkedChild::ForkedChild(const std::function<int(Line&)>& body)
{
    int toChild[2];
    int toParent[2];
    if (pipe(toChild) != 0 || pipe(toParent) != 0)
        throw std::runtime_error("pipe failed");
    m_pid = fork();
    if (m_pid < 0)
        throw std::runtime_error("fork failed");
    if (m_pid == 0) {
        close(toChild[1]);
        close(toParent[0]);
        Line line;
        line.m_in = toChild[0];
        line.m_out = toParent[1];
        // _Exit ends the child at once, without exit handlers and without flushing stream buffers
        // copied from the parent.
        std::_Exit(body(line));
    }
    close(toChild[0]);
    close(toParent[1]);
    m_line.m_in = toParent[0];
    m_line.m_out = toChild[1];
}

ForkedChild::~ForkedChild()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        // Collects the killed child so that it does not stay a zombie.
        exitCode();
    }
    close(m_line.m_in);
    close(m_line.m_out);
}

void ForkedChild::kill(int signal)
{
    ::kill(m_pid, signal);
}

int ForkedChild::exitCode()
{
    if (m_pid <= 0)
        return m_exitCode;
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    // m_pid of -1 marks the child as collected, so later calls return the stored code and the
    // destructor neither kills nor waits again; a child ended by SIGKILL gives 128 + 9 = 137.
    m_pid = -1;
    m_exitCode = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    return m_exitCode;
}
