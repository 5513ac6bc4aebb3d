#include "IChildProcess.h"

#include "Descriptor.h"
#include "ExecutableDirectory.h"
#include "FileOperations.h"
#include "IPrivateDirectory.h"
#include "OthersMayChange.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using StopCheck = IChildProcess::StopCheck;

// How often a running child's caller is asked whether to stop.
constexpr int stopCheckMilliseconds = 50;
// How long a process group asked to end by SIGTERM has before SIGKILL.
constexpr auto terminationGrace = std::chrono::milliseconds(300);
// How long the program may take to come up after its terminal has returned
// well: a terminal that hands the program to a terminal server returns once
// the server has started it, maybe before the wrapper has opened the pipe.
constexpr auto lateStartGrace = std::chrono::seconds(5);
// How long processes sent SIGKILL may take to end before the run returns.
constexpr auto killGrace = std::chrono::seconds(1);

// A descriptor that becomes readable when the process ends; -1 where the
// system has none. (This C library's header declares pidfd_open without C
// linkage.)
int ProcessDescriptor(pid_t pid)
{
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

bool Asked(const StopCheck& stopRequested)
{
    return stopRequested && stopRequested();
}

// Frees the spawn attributes and file actions however run() ends.
class SpawnSetup {
public:
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

// workingDirectory: a descriptor of the directory the child enters, or -1.
int Configure(SpawnSetup& setup, int workingDirectory)
{
    // A child never reads the terminal: a question it asks (overwrite?) gets
    // end of input at once instead of waiting for an answer nobody sees, and
    // in a session of its own it has no terminal to open by name either (as
    // unpackers do to ask for a password). A terminal window started for a
    // foreground child gives it a terminal of its own. The session makes the
    // child the leader of a process group, which ends as a whole when the
    // caller stops it.
    int error = posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!error)
        error = posix_spawn_file_actions_addopen(&setup.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (!error)
        error = posix_spawn_file_actions_adddup2(&setup.actions, STDOUT_FILENO, STDERR_FILENO);
    if (!error && workingDirectory >= 0)
        error = posix_spawn_file_actions_addfchdir_np(&setup.actions, workingDirectory);
    if (!error)
        error = posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);

    sigset_t noSignals;
    sigset_t allSignals;
    sigemptyset(&noSignals);
    sigfillset(&allSignals);
    if (!error)
        error = posix_spawnattr_setsigmask(&setup.attributes, &noSignals);
    if (!error)
        error = posix_spawnattr_setsigdefault(&setup.attributes, &allSignals);
    if (!error)
        error = posix_spawnattr_setflags(&setup.attributes,
                                         POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
    return error;
}

// Starts argv[0] (looked up in PATH when searchPath) in workingDirectory (a
// descriptor, or -1). 0 and the child's id, or the error.
int Spawn(const std::vector<IString>& arguments, bool searchPath, int workingDirectory, pid_t* pid)
{
    std::vector<char*> argv;
    for (const IString& argument : arguments)
        argv.push_back(const_cast<char*>(static_cast<const char*>(argument)));
    argv.push_back(nullptr);

    SpawnSetup setup;
    if (const int error = Configure(setup, workingDirectory))
        return error;
    const char* program = argv[0];
    return searchPath ? posix_spawnp(pid, program, &setup.actions, &setup.attributes, argv.data(), environ)
                      : posix_spawn(pid, program, &setup.actions, &setup.attributes, argv.data(), environ);
}

// Whether the child has ended; it is then reaped and its status stored.
// -1 with errno when it cannot be waited for.
int Reaped(pid_t pid, int* status)
{
    pid_t reaped;
    do
        reaped = waitpid(pid, status, WNOHANG);
    while (reaped < 0 && errno == EINTR);
    return reaped < 0 ? -1 : reaped == pid;
}

// Ends the process group that our child pid leads, and reaps the child. The
// child is not reaped before the SIGKILL, so its id still names its group
// and no other.
void EndChildGroup(pid_t pid)
{
    kill(-pid, SIGTERM);
    const Clock::time_point deadline = Clock::now() + terminationGrace;
    siginfo_t info{};
    while (Clock::now() < deadline) {
        info.si_pid = 0;
        if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == pid)
            break;
        usleep(10000);
    }
    kill(-pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// Waits for the process, or for the descriptor to become readable, or for
// the next time to ask whether to stop. pidfd may be -1.
void Pause(int pidfd, int other = -1)
{
    pollfd watched[2] = {{pidfd, POLLIN, 0}, {other, POLLIN, 0}};
    poll(watched, 2, stopCheckMilliseconds);
}

IChildProcess::Result Ended(int status)
{
    IChildProcess::Result result;
    if (WIFSIGNALED(status)) {
        result.outcome = IChildProcess::signalled;
        result.signal = WTERMSIG(status);
    } else {
        result.outcome = IChildProcess::exited;
        result.exitCode = WEXITSTATUS(status);
    }
    return result;
}

IChildProcess::Result Failed(IChildProcess::Outcome outcome, int error)
{
    IChildProcess::Result result;
    result.outcome = outcome;
    result.error = error;
    return result;
}

IChildProcess::Result SpawnAndWait(const std::vector<IString>& arguments, bool searchPath, int workingDirectory,
                                   const StopCheck& stopRequested)
{
    pid_t pid = 0;
    if (const int error = Spawn(arguments, searchPath, workingDirectory, &pid))
        return Failed(IChildProcess::notStarted, error);
    const Descriptor pidfd(ProcessDescriptor(pid));
    int status = 0;
    for (;;) {
        const int ended = Reaped(pid, &status);
        if (ended < 0)
            return Failed(IChildProcess::waitFailed, errno);
        if (ended)
            return Ended(status);
        if (Asked(stopRequested)) {
            EndChildGroup(pid);
            return Failed(IChildProcess::stopped, 0);
        }
        Pause(pidfd.get());
    }
}

// 0 when path is a program that can be started, else the error its start
// would give.
int StartError(const IString& path)
{
    struct stat info;
    if (stat(path, &info) != 0)
        return errno;
    if (!S_ISREG(info.st_mode))
        return EACCES;
    return access(path, X_OK) == 0 ? 0 : errno;
}

// Whether PATH leads to an executable program of that name.
bool InPath(const IString& name)
{
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= directories.size()) {
        const std::size_t end = std::min(directories.find(':', start), directories.size());
        const std::string directory = end > start ? directories.substr(start, end - start) : ".";
        if (StartError(IString(directory.c_str()) + "/" + name) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// What the terminal runs: a program beside this one that starts the program
// and tells about it through the pipe of that name in the directory it is
// given (TerminalWrapper.cpp).
constexpr char wrapperName[] = "vesk2-wrapper";
constexpr char pipeName[] = "status";

// The directory of the running executable, held open from the start of the
// process on. Removed while the program runs, its name may be taken again by
// another account (where the directory above lets others write, as /tmp
// does) and filled with a wrapper of its own; so the wrapper runs only while
// the name still leads to the held directory, and only through the held
// descriptor, so that the name checked is the name run.
class WrapperDirectory {
public:
    WrapperDirectory() : m_path(ExecutableDirectory())
    {
        if (!m_path.empty())
            m_directory.reset(open(m_path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }

    // 0 when the wrapper may run: the directory and the wrapper, a regular
    // file, belong to this user or root and nobody else may write to them
    // (OthersMayChange.h). Else the error: EPERM for a wrapper or directory
    // that is not the one found at the start or that others may change.
    int check() const
    {
        struct stat held;
        struct stat named;
        struct stat wrapper;
        if (!m_directory.isOpen() || fstat(m_directory.get(), &held) != 0)
            return ENOENT;
        if (stat(m_path.c_str(), &named) != 0 || named.st_dev != held.st_dev || named.st_ino != held.st_ino ||
            OthersMayChange(m_directory.get()))
            return EPERM;
        const Descriptor file(openat(m_directory.get(), wrapperName, O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!file.isOpen() || fstat(file.get(), &wrapper) != 0)
            return errno;
        if (!S_ISREG(wrapper.st_mode) || OthersMayChange(file.get()))
            return EPERM;
        return faccessat(m_directory.get(), wrapperName, X_OK, 0) == 0 ? 0 : errno;
    }

    // The wrapper reached through the held descriptor, for the terminal, a
    // process of this user.
    IString wrapper() const
    {
        return IString::format("/proc/%d/fd/%d/%s", static_cast<int>(getpid()), m_directory.get(), wrapperName);
    }

private:
    std::string m_path;
    Descriptor m_directory;
};

const WrapperDirectory wrapperDirectory;

// The private directory of the pipe: in the user's runtime directory when
// there is one, else in /tmp.
IPrivateDirectory PipeDirectory()
{
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    const IString parent = runtimeDir && runtimeDir[0] == '/' ? IString(runtimeDir) : IString("/tmp");
    return IPrivateDirectory::createUnique(parent, "vesk2-run-");
}

// The identity of a directory as the wrapper compares it: "device:inode".
IString DirectoryIdentity(int directory)
{
    struct stat info;
    if (directory < 0 || fstat(directory, &info) != 0)
        return {};
    return IString::format("%llu:%llu", static_cast<unsigned long long>(info.st_dev),
                           static_cast<unsigned long long>(info.st_ino));
}

// What the wrapper says through the pipe: its process id and the program's
// once the program runs, then the program's exit status, a line each.
class WrapperReport {
public:
    explicit WrapperReport(int pipe) : m_pipe(pipe) {}

    int pipe() const { return m_pipe; }

    // Takes what has come; notes when the wrapper has closed its end.
    void read()
    {
        char buffer[64];
        for (;;) {
            const ssize_t length = ::read(m_pipe, buffer, sizeof buffer);
            if (length > 0) {
                m_text.append(buffer, static_cast<std::size_t>(length));
                continue;
            }
            if (length < 0 && errno == EINTR)
                continue;
            break;
        }
        // A pipe that had a writer and has none now: the wrapper has ended.
        pollfd watched{m_pipe, POLLIN, 0};
        if (poll(&watched, 1, 0) == 1 && (watched.revents & POLLHUP) && !(watched.revents & POLLIN))
            m_closed = true;
    }

    bool closed() const { return m_closed; }
    // Whether the wrapper has started the program.
    bool started() const { return lines() >= 1; }
    bool hasStatus() const { return lines() >= 2; }
    pid_t wrapper() const { return static_cast<pid_t>(std::atol(m_text.c_str())); }
    pid_t program() const
    {
        const std::size_t blank = m_text.find(' ');
        return blank < m_text.find('\n') ? static_cast<pid_t>(std::atol(m_text.c_str() + blank + 1)) : 0;
    }
    int status() const { return std::atoi(m_text.c_str() + m_text.find('\n') + 1); }

private:
    std::size_t lines() const { return static_cast<std::size_t>(std::count(m_text.begin(), m_text.end(), '\n')); }

    int m_pipe;
    std::string m_text;
    bool m_closed = false;
};

int ProcessSignal(int pidfd, int signal)
{
    return static_cast<int>(syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0));
}

// Whether an error of a process descriptor's call means the system offers
// none: a kernel before 5.3, or a seccomp filter that refuses the calls.
bool Refused(int error)
{
    return error == ENOSYS || error == EPERM || error == EINVAL;
}

// Waits until the process of each open descriptor has ended, or until the
// deadline.
void AwaitEnds(const Descriptor (&processes)[2], Clock::time_point deadline)
{
    for (const Descriptor& process : processes) {
        if (!process.isOpen())
            continue;
        pollfd ended{process.get(), POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        poll(&ended, 1, static_cast<int>(std::max<long long>(0, left.count())));
    }
}

// Ends the program and the wrapper, each reached through a descriptor of its
// own, never by an id that may have passed to another process meanwhile.
// False, with nothing sent, when the system refuses process descriptors.
bool EndThroughDescriptors(pid_t wrapper, pid_t program)
{
    Descriptor processes[2];
    const pid_t ids[2] = {program, wrapper};
    for (int index = 0; index < 2; ++index) {
        processes[index].reset(ProcessDescriptor(ids[index]));
        if (!processes[index].isOpen() && Refused(errno))
            return false;
    }
    for (const Descriptor& process : processes) {
        if (process.isOpen() && ProcessSignal(process.get(), SIGTERM) != 0 && Refused(errno))
            return false;
    }
    AwaitEnds(processes, Clock::now() + terminationGrace);
    for (const Descriptor& process : processes)
        ProcessSignal(process.get(), SIGKILL);
    AwaitEnds(processes, Clock::now() + killGrace);
    return true;
}

// When the process started, which tells it from a later one of the same id;
// empty once it has ended (a zombie has) or when the system does not tell.
std::string StartTime(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos)
        return {};
    // After the name: the state, then the start time as the twentieth field.
    std::istringstream fields(line.substr(line.rfind(')') + 1));
    std::string field;
    for (int index = 1; index <= 20 && fields >> field; ++index) {
        if (index == 1 && field == "Z")
            return {};
    }
    return field;
}

// Without process descriptors, the program and the wrapper are reached by
// their ids, and only while the wrapper holds its end of the status pipe:
// the wrapper lives then, so its id is its own, and the program, its child,
// is reaped only after its status has been told (TerminalWrapper.cpp). The
// program ends first, since the wrapper then tells its status and ends too;
// a wrapper that lingers after that is ended in turn. The wrapper closes the
// pipe a moment before it has ended: that end is awaited by its id and its
// start time.
void EndThroughIds(WrapperReport& report)
{
    const pid_t wrapper = report.wrapper();
    const std::string wrapperStart = StartTime(wrapper);
    const auto signalWhileAlive = [&report](int signal) {
        report.read();
        if (!report.closed())
            kill(report.hasStatus() ? report.wrapper() : report.program(), signal);
    };
    signalWhileAlive(SIGTERM);
    const Clock::time_point killTime = Clock::now() + terminationGrace;
    bool killed = false;
    for (;;) {
        report.read();
        if (report.closed() && (wrapperStart.empty() || StartTime(wrapper) != wrapperStart))
            return;
        const Clock::time_point now = Clock::now();
        if (now >= killTime + killGrace)
            return;
        if (!killed && now >= killTime) {
            signalWhileAlive(SIGKILL);
            killed = true;
        }
        if (report.closed())
            usleep(10000);
        else
            Pause(-1, report.pipe());
    }
}

// Ends the wrapper and the program it runs. A terminal that gives each window
// a session of its own makes the wrapper the leader of a process group: that
// group ends as a whole, with whatever the program started. Not our child,
// the wrapper is found by its id while any process of its group lives, and
// that id names no other group meanwhile. A terminal server may instead run
// it in a group of the server's own, together with the user's other windows:
// then only the wrapper and the program end, and the stop returns once they
// have ended (or a while after SIGKILL).
void EndWrapper(WrapperReport& report)
{
    const pid_t wrapper = report.wrapper();
    const pid_t program = report.program();
    if (wrapper <= 1 || program <= 1)
        return;
    if (getpgid(wrapper) == wrapper) {
        kill(-wrapper, SIGTERM);
        const Clock::time_point deadline = Clock::now() + terminationGrace;
        while (kill(-wrapper, 0) == 0 && Clock::now() < deadline)
            usleep(10000);
        kill(-wrapper, SIGKILL);
        return;
    }
    if (!EndThroughDescriptors(wrapper, program))
        EndThroughIds(report);
}

IChildProcess::Result RunInTerminal(const std::vector<IString>& arguments, bool searchPath, int workingDirectory,
                                    const StopCheck& stopRequested)
{
    // The wrapper would report a program it cannot start only as an exit code.
    if (const int error = searchPath ? (InPath(arguments[0]) ? 0 : ENOENT) : StartError(arguments[0]))
        return Failed(IChildProcess::notStarted, error);
    if (const int error = wrapperDirectory.check())
        return Failed(IChildProcess::notStarted, error);
    IPrivateDirectory pipeDirectory = PipeDirectory();
    // By the time the run returns, the wrapper has opened the pipe or will
    // never be waited for.
    struct RemovedAtEnd {
        IPrivateDirectory& directory;
        ~RemovedAtEnd() { directory.remove(); }
    } removedAtEnd{pipeDirectory};
    const IString pipePath = pipeDirectory.heldPath() + "/" + pipeName;
    if (!pipeDirectory.isOpen() || mkfifo(pipePath, 0600) != 0)
        return Failed(IChildProcess::notStarted, EACCES);
    const Descriptor pipe(open(pipePath, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat info;
    if (!pipe.isOpen() || fstat(pipe.get(), &info) != 0 || !S_ISFIFO(info.st_mode))
        return Failed(IChildProcess::notStarted, EACCES);

    const IString terminal = InPath("x-terminal-emulator") ? "x-terminal-emulator" : "xterm";
    std::vector<IString> command{terminal, "-T", arguments[0], "-e", wrapperDirectory.wrapper(), pipeDirectory.path(),
                                 DirectoryIdentity(workingDirectory)};
    command.insert(command.end(), arguments.begin(), arguments.end());
    pid_t pid = 0;
    if (const int error = Spawn(command, true, workingDirectory, &pid))
        return Failed(IChildProcess::notStarted, error);

    Descriptor pidfd(ProcessDescriptor(pid));
    bool terminalRunning = true;
    int terminalStatus = 0;
    std::optional<Clock::time_point> lateStartDeadline;
    WrapperReport report(pipe.get());
    for (;;) {
        report.read();
        if (terminalRunning) {
            const int ended = Reaped(pid, &terminalStatus);
            if (ended < 0)
                return Failed(IChildProcess::waitFailed, errno);
            if (ended) {
                terminalRunning = false;
                pidfd.reset(-1);
                report.read();
            }
        }
        if (Asked(stopRequested)) {
            if (terminalRunning)
                EndChildGroup(pid);
            if (report.started() && !report.closed())
                EndWrapper(report);
            return Failed(IChildProcess::stopped, 0);
        }
        if (!terminalRunning) {
            if (report.hasStatus()) {
                IChildProcess::Result result;
                result.outcome = IChildProcess::exited;
                result.exitCode = report.status();
                return result;
            }
            if (report.closed())
                return Failed(report.started() ? IChildProcess::waitFailed : IChildProcess::notStarted, ECHILD);
            if (!report.started()) {
                const bool endedWell = WIFEXITED(terminalStatus) && WEXITSTATUS(terminalStatus) == 0;
                if (!endedWell)
                    return Failed(IChildProcess::notStarted, ECHILD);
                if (!lateStartDeadline)
                    lateStartDeadline = Clock::now() + lateStartGrace;
                else if (Clock::now() >= *lateStartDeadline)
                    return Failed(IChildProcess::notStarted, ECHILD);
            }
        }
        Pause(pidfd.get(), report.closed() ? -1 : pipe.get());
    }
}

}  // namespace

IChildProcess::Result IChildProcess::run(const std::vector<IString>& arguments,
                                         const IString& workingDirectory, Mode mode,
                                         const StopCheck& stopRequested)
{
    if (arguments.empty() || arguments[0].length() == 0)
        return Failed(notStarted, EINVAL);
    std::vector<IString> command = arguments;
    IString& program = command[0];
    const bool searchPath = !program.includes('/');
    if (!searchPath && program[1] != '/') {
        const IString current = CurrentDirectory();
        program = (current == "/" ? current : current + "/") + program;
    }
    Descriptor directory;
    if (workingDirectory.length() > 0) {
        directory.reset(open(workingDirectory, O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!directory.isOpen())
            return Failed(notStarted, errno);
    }
    return mode == foreground ? RunInTerminal(command, searchPath, directory.get(), stopRequested)
                              : SpawnAndWait(command, searchPath, directory.get(), stopRequested);
}
