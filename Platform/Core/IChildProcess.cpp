#include "IChildProcess.h"

#include "FileOperations.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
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

int Configure(SpawnSetup& setup, const IString& workingDirectory, IChildProcess::Mode mode)
{
    // A child never reads the terminal: a question it asks (overwrite?) gets
    // end of input at once instead of waiting for an answer nobody sees, and
    // in a session of its own it has no terminal to open by name either (as
    // unpackers do to ask for a password).
    int error = posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!error && mode == IChildProcess::background) {
        error = posix_spawn_file_actions_addopen(&setup.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        if (!error)
            error = posix_spawn_file_actions_adddup2(&setup.actions, STDOUT_FILENO, STDERR_FILENO);
    }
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

}  // namespace

IChildProcess::Result IChildProcess::run(const std::vector<IString>& arguments,
                                         const IString& workingDirectory, Mode mode)
{
    Result result;
    if (arguments.empty() || arguments[0].length() == 0) {
        result.error = EINVAL;
        return result;
    }
    IString program = arguments[0];
    const bool searchPath = !program.includes('/');
    if (!searchPath && program[1] != '/') {
        const IString current = CurrentDirectory();
        program = (current == "/" ? current : current + "/") + program;
    }

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(static_cast<const char*>(program)));
    for (std::size_t i = 1; i < arguments.size(); ++i)
        argv.push_back(const_cast<char*>(static_cast<const char*>(arguments[i])));
    argv.push_back(nullptr);

    SpawnSetup setup;
    result.error = Configure(setup, workingDirectory, mode);
    if (result.error)
        return result;

    pid_t pid = 0;
    result.error = searchPath
                       ? posix_spawnp(&pid, program, &setup.actions, &setup.attributes, argv.data(), environ)
                       : posix_spawn(&pid, program, &setup.actions, &setup.attributes, argv.data(), environ);
    if (result.error)
        return result;

    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            result.outcome = waitFailed;
            result.error = errno;
            return result;
        }
    }
    if (WIFSIGNALED(status)) {
        result.outcome = signalled;
        result.signal = WTERMSIG(status);
    } else {
        result.outcome = exited;
        result.exitCode = WEXITSTATUS(status);
    }
    return result;
}
