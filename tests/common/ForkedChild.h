#pragma once
// Runs a piece of a test in a real second process, with a two-way signal line
// so that parent and child can wait for each other at chosen points.

#include <functional>
#include <sys/types.h>

class ForkedChild {
public:
    class Line {
    public:
        void report();      // lets the other side's awaitReport/awaitWord return
        bool awaitWord();   // false when the other side is gone
    private:
        friend class ForkedChild;
        int m_in = -1;
        int m_out = -1;
    };

    // Forks; the child runs body and ends with its result as exit code.
    explicit ForkedChild(const std::function<int(Line&)>& body);
    // Kills a child that still runs and collects it.
    ~ForkedChild();
    ForkedChild(const ForkedChild&) = delete;
    ForkedChild& operator=(const ForkedChild&) = delete;

    // Waits for the child's report(); false when it ended without one.
    bool awaitReport() { return m_line.awaitWord(); }
    // Lets the child's awaitWord() return.
    void tell() { m_line.report(); }
    void kill(int signal);
    // Waits for the end: the exit code, or 128 + the signal that ended it.
    int exitCode();

private:
    pid_t m_pid = -1;
    int m_exitCode = -1;
    Line m_line;
};
