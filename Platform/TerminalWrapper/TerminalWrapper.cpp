// vesk2-wrapper: what a terminal window runs for a foreground child.
//
//   vesk2-wrapper <pipe directory> <directory identity> <program> [<argument>...]
//
// It tells its caller, through the FIFO "status" in the pipe directory, its
// own process id and the program's (one line) once the program runs, then
// the program's exit status, 128 plus the number of a signal that killed it.
// It stays alive, holding the pipe open, until the program has ended and its
// status has been told.
//
// A terminal may start it late, when the caller has given up and removed
// the pipe directory, whose name in /tmp another account can then take. So
// it writes only into a FIFO of its own user in a directory of that user
// that nobody else may enter (mode 0700), reached through held descriptors
// without following a link, and it never waits for a reader: a FIFO nobody
// reads means the caller has gone. Then the program does not run, since
// nobody would learn its outcome. Nor does it run outside the directory
// whose identity ("device:inode") is given, unless that is empty.

#include "Descriptor.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr char pipeName[] = "status";

// The status pipe, or -1 when it is not one this user made in a directory of
// this user's alone, or when nobody reads it.
int OpenStatusPipe(const char* directoryPath)
{
    const uid_t user = geteuid();
    struct stat info;
    const Descriptor directory(open(directoryPath, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!directory.isOpen() || fstat(directory.get(), &info) != 0 || info.st_uid != user ||
        (info.st_mode & 0777) != 0700)
        return -1;
    const int pipe = openat(directory.get(), pipeName, O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (pipe >= 0 && fstat(pipe, &info) == 0 && S_ISFIFO(info.st_mode) && info.st_uid == user)
        return pipe;
    if (pipe >= 0)
        close(pipe);
    return -1;
}

std::string Identity(const struct stat& info)
{
    return std::to_string(static_cast<unsigned long long>(info.st_dev)) + ":" +
           std::to_string(static_cast<unsigned long long>(info.st_ino));
}

bool InDirectory(const char* identity)
{
    struct stat info;
    return identity[0] == '\0' || (stat(".", &info) == 0 && Identity(info) == identity);
}

// A line of a few bytes goes whole into a pipe that has room; a pipe whose
// reader has gone fails.
bool Tell(int pipe, const std::string& line)
{
    ssize_t written;
    do
        written = write(pipe, line.data(), line.size());
    while (written < 0 && errno == EINTR);
    return written == static_cast<ssize_t>(line.size());
}

// Blocks until the other end of go is closed.
void AwaitGo(int go)
{
    char byte;
    while (read(go, &byte, 1) < 0 && errno == EINTR) {
    }
}

int ExitCode(const siginfo_t& ended)
{
    return ended.si_code == CLD_EXITED ? ended.si_status : 128 + ended.si_status;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <pipe directory> <directory identity> <program> [<argument>...]\n", argv[0]);
        return 2;
    }
    const Descriptor pipe(OpenStatusPipe(argv[1]));
    if (!pipe.isOpen()) {
        std::fprintf(stderr, "%s: nobody waits for %s any more\n", argv[0], argv[3]);
        return 1;
    }
    if (!InDirectory(argv[2])) {
        std::fprintf(stderr, "%s: %s would run in another directory than the one asked for\n", argv[0], argv[3]);
        return 1;
    }

    // A Ctrl-C in the window is meant for the program; the wrapper stays to
    // tell how it ended. A reader that has gone fails a write, nothing more.
    signal(SIGINT, SIG_IGN);
    signal(SIGQUIT, SIG_IGN);
    signal(SIGPIPE, SIG_IGN);
    int go[2];
    if (pipe2(go, O_CLOEXEC) != 0)
        return 1;
    const pid_t program = fork();
    if (program < 0)
        return 1;
    if (program == 0) {
        // The program starts only once the caller knows its id, so that a
        // stop always reaches it.
        close(go[1]);
        AwaitGo(go[0]);
        signal(SIGINT, SIG_DFL);
        signal(SIGQUIT, SIG_DFL);
        signal(SIGPIPE, SIG_DFL);
        execvp(argv[3], argv + 3);
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[3], std::strerror(errno));
        _exit(errno == ENOENT ? 127 : 126);
    }
    close(go[0]);
    if (!Tell(pipe.get(), std::to_string(getpid()) + " " + std::to_string(program) + "\n")) {
        kill(program, SIGKILL);
        waitpid(program, nullptr, 0);
        return 1;
    }
    close(go[1]);
    // The program is reaped only once its status has been told: until the
    // caller has read it, the program's id names the program, also for a
    // caller that can reach it by its id alone.
    siginfo_t ended{};
    while (waitid(P_PID, static_cast<id_t>(program), &ended, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    const int code = ExitCode(ended);
    Tell(pipe.get(), std::to_string(code) + "\n");
    waitpid(program, nullptr, 0);
    return code;
}
