#pragma once
// A program of the FidoNet world (a mailer, a tosser) started by a test: a
// child in a process group of its own, so that ending it also ends the
// session processes it forked. The group is killed when the object goes,
// whatever the test did.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class ChildProgram {
public:
    // Starts program with the arguments; stdout and stderr go to outputPath.
    ChildProgram(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& outputPath);
    // Runs body in the child, which ends with its result. The body runs in a
    // forked copy of a program with threads: only calls that are safe there
    // (fork, exec, file descriptors, waitpid).
    ChildProgram(const std::function<int()>& body, const std::string& outputPath);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    bool started() const { return m_pid > 0; }
    // Whether the child still runs.
    bool running();
    // Waits for the child to end by itself; its exit status (as waitpid gives
    // it), or -1 when it did not end in time and was killed.
    int wait(std::chrono::milliseconds limit);
    // Ends the child's whole process group.
    void stop();

private:
    void start(const std::function<int()>& body, const std::string& outputPath);

    int m_pid = -1;
    int m_status = 0;
};

// A TCP port on 127.0.0.1 that no one listens on now.
int FreeLoopbackPort();
// Whether something accepts connections on 127.0.0.1:port.
bool AcceptsConnections(int port);
// A socket listening on a free port of 127.0.0.1, which port receives; -1
// when none could be made.
int ListenOnLoopback(int& port);
// Serves every connection on the listening socket as inetd does: a child
// with the connection as its stdin and stdout runs the program. Returns only
// when accepting fails.
int ServeConnections(int listening, const std::string& program, const std::vector<std::string>& arguments);
