#include "IChildProcess.h"

#include "FileOperations.h"
#include "IPrivateDirectory.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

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

int Configure(SpawnSetup& setup, const IString& workingDirectory)
{
    // A child never reads the terminal: a question it asks (overwrite?) gets
    // end of input at once instead of waiting for an answer nobody sees, and
    // in a session of its own it has no terminal to open by name either (as
    // unpackers do to ask for a password). A terminal window started for a
    // foreground child gives it a terminal of its own.
    int error = posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!error)
        error = posix_spawn_file_actions_addopen(&setup.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (!error)
        error = posix_spawn_file_actions_adddup2(&setup.actions, STDOUT_FILENO, STDERR_FILENO);
    if (!error)
        error = posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);
    if (!error && workingDirectory.length() > 0)
        error = posix_spawn_file_actions_addchdir_np(&setup.actions, workingDirectory);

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

// Starts argv[0] (looked up in PATH when searchPath) in workingDirectory and
// waits for its end.
IChildProcess::Result SpawnAndWait(const std::vector<IString>& arguments, bool searchPath,
                                   const IString& workingDirectory)
{
    IChildProcess::Result result;
    std::vector<char*> argv;
    for (const IString& argument : arguments)
        argv.push_back(const_cast<char*>(static_cast<const char*>(argument)));
    argv.push_back(nullptr);

    SpawnSetup setup;
    result.error = Configure(setup, workingDirectory);
    if (result.error)
        return result;

    pid_t pid = 0;
    const char* program = argv[0];
    result.error = searchPath ? posix_spawnp(&pid, program, &setup.actions, &setup.attributes, argv.data(), environ)
                              : posix_spawn(&pid, program, &setup.actions, &setup.attributes, argv.data(), environ);
    if (result.error)
        return result;

    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            result.outcome = IChildProcess::waitFailed;
            result.error = errno;
            return result;
        }
    }
    if (WIFSIGNALED(status)) {
        result.outcome = IChildProcess::signalled;
        result.signal = WTERMSIG(status);
    } else {
        result.outcome = IChildProcess::exited;
        result.exitCode = WEXITSTATUS(status);
    }
    return result;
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

// The wrapper the terminal runs: its first argument is the status file, the
// rest the program and its arguments, which "$@" hands on unread.
constexpr char terminalWrapper[] = "status=$1; shift; \"$@\"; echo $? >\"$status\"";
constexpr char statusFileName[] = "status";

// What the wrapper wrote: the exit status in decimal and a line end; empty
// when it wrote nothing.
std::string ReadStatus(const IPrivateDirectory& directory)
{
    const int fd = open(directory.heldPath() + "/" + statusFileName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    char buffer[16];
    const ssize_t length = read(fd, buffer, sizeof buffer);
    close(fd);
    const std::string text(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
    return text.find_first_of("0123456789") == 0 ? text : std::string();
}

// The private directory that receives the status of a child in a terminal:
// in the user's runtime directory when there is one, else in /tmp.
IPrivateDirectory StatusDirectory()
{
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    const IString parent = runtimeDir && runtimeDir[0] == '/' ? IString(runtimeDir) : IString("/tmp");
    return IPrivateDirectory::createUnique(parent, "vesk2-run-");
}

IChildProcess::Result RunInTerminal(const std::vector<IString>& arguments, bool searchPath,
                                    const IString& workingDirectory)
{
    IChildProcess::Result result;
    // The shell would report a program it cannot start only as an exit code.
    result.error = searchPath ? (InPath(arguments[0]) ? 0 : ENOENT) : StartError(arguments[0]);
    if (result.error)
        return result;
    IPrivateDirectory statusDirectory = StatusDirectory();
    if (!statusDirectory.isOpen()) {
        result.error = EACCES;
        return result;
    }
    const IString terminal = InPath("x-terminal-emulator") ? "x-terminal-emulator" : "xterm";
    std::vector<IString> command{terminal, "-T", arguments[0], "-e", "/bin/sh", "-c", terminalWrapper, "vesk2",
                                 statusDirectory.path() + "/" + statusFileName};
    command.insert(command.end(), arguments.begin(), arguments.end());
    result = SpawnAndWait(command, true, workingDirectory);
    if (result.outcome == IChildProcess::exited || result.outcome == IChildProcess::signalled) {
        const std::string status = ReadStatus(statusDirectory);
        result.signal = 0;
        if (status.empty()) {
            result.outcome = IChildProcess::waitFailed;
            result.error = ECHILD;
        } else {
            result.outcome = IChildProcess::exited;
            result.exitCode = std::atoi(status.c_str());
        }
    }
    statusDirectory.remove();
    return result;
}

}  // namespace

IChildProcess::Result IChildProcess::run(const std::vector<IString>& arguments,
                                         const IString& workingDirectory, Mode mode)
{
    if (arguments.empty() || arguments[0].length() == 0) {
        Result result;
        result.error = EINVAL;
        return result;
    }
    std::vector<IString> command = arguments;
    IString& program = command[0];
    const bool searchPath = !program.includes('/');
    if (!searchPath && program[1] != '/') {
        const IString current = CurrentDirectory();
        program = (current == "/" ? current : current + "/") + program;
    }
    return mode == foreground ? RunInTerminal(command, searchPath, workingDirectory)
                              : SpawnAndWait(command, searchPath, workingDirectory);
}
