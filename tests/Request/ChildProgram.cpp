/*
 * Starts and stops test children and gives loopback TCP helpers. ChildProgram forks, puts the
 * child into a process group of its own, points stdout and stderr at a file and stdin at
 * /dev/null, then runs an exec or a body. running and wait reap it with waitpid into m_status, and
 * stop signals the whole group. The loopback functions find a free port, probe a port, listen on
 * one and serve each connection inetd-style with a program.
 */
#include "ChildProgram.h"

#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The argument vector of execv, pointing into the strings.
std::vector<char*> ArgumentVector(const std::string& program, const std::vector<std::string>& arguments)
{
    // argv[0] is the program path itself. The pointers stay valid only while program and arguments
    // live, and the vector ends with the null that execv needs.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

}  // namespace

ChildProgram::ChildProgram(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& outputPath)
{
    const std::vector<char*> argv = ArgumentVector(program, arguments);
    // Capturing argv by reference holds because start runs the body in the child at once, before
    // this constructor returns. The child exits with 127 only when execv returns, which it does
    // only on failure.
    start([&] {
        execv(program.c_str(), argv.data());
        return 127;
    }, outputPath);
}

ChildProgram::ChildProgram(const std::function<int()>& body, const std::string& outputPath)
{
    start(body, outputPath);
}

void ChildProgram::start(const std::function<int()>& body, const std::string& outputPath)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // The child leads its own group (its pid as group id), so kill(-pid) in stop reaches it
        // and every process it forks later.
        setpgid(0, 0);
        const int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (output >= 0) {
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
        }
        const int nothing = open("/dev/null", O_RDONLY);
        if (nothing >= 0)
            dup2(nothing, STDIN_FILENO);
        // The body's result becomes the child's exit status. _exit ends the forked copy without
        // running the parent's atexit handlers or flushing its stdio buffers.
        _exit(body());
    }
    if (pid > 0)
        setpgid(pid, pid);  // also here, so that stop() finds the group at once
    m_pid = pid;
}

ChildProgram::~ChildProgram()
{
    stop();
}

bool ChildProgram::running()
{
    if (m_pid <= 0)
        return false;
    // Reaps the child once it has ended and keeps its status for wait. Setting m_pid to -1 makes
    // stop and later calls do nothing.
    if (waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
        m_pid = -1;
        return false;
    }
    return true;
}

int ChildProgram::wait(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Polls every 20 ms. On timeout the group is stopped and -1 is returned; a 60 s limit means at
    // most about 3000 polls.
    while (running()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            stop();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return m_status;
}

void ChildProgram::stop()
{
    if (m_pid <= 0)
        return;
    // SIGTERM goes to the whole group first. Polling follows for up to 5 s, then SIGKILL and a
    // blocking waitpid.
    kill(-m_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (waitpid(m_pid, &m_status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(-m_pid, SIGKILL);
            waitpid(m_pid, &m_status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Session processes that outlived their parent.
    kill(-m_pid, SIGKILL);
    m_pid = -1;
}

int FreeLoopbackPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname reads back. The socket is
    // closed afterwards, so the port is free only at that moment. -1 when any step fails.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = -1;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        close(fd);
    return port;
}

bool AcceptsConnections(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

int ListenOnLoopback(int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed address leaves sin_port 0, so bind picks a free port. getsockname reads it into
    // port only when every step succeeded.
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 4) != 0
        || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0)
            close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

int ServeConnections(int listening, const std::string& program, const std::vector<std::string>& arguments)
{
    const std::vector<char*> argv = ArgumentVector(program, arguments);
    for (;;) {
        const int connection = accept(listening, nullptr, nullptr);
        if (connection < 0)
            return 1;
        // Each connection gets a child whose stdin and stdout are the socket. The parent closes
        // its copy and waits for that child, so connections are served one after another.
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(connection, STDIN_FILENO);
            dup2(connection, STDOUT_FILENO);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(connection);
        if (pid > 0)
            waitpid(pid, nullptr, 0);
    }
}
