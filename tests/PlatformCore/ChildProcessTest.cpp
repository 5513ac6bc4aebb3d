#include "AclEntries.h"
#include "FakeTerminal.h"
#include "ForeignLink.h"
#include "ForkedChild.h"
#include "HangingProgram.h"
#include "IChildProcess.h"
#include "RuntimeDir.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

IChildProcess::Result Shell(const char* script, const IString& workingDirectory = IString(),
                            IChildProcess::Mode mode = IChildProcess::background)
{
    return IChildProcess::run({"/bin/sh", "-c", script}, workingDirectory, mode);
}

using Clock = std::chrono::steady_clock;

// Runs words in directory, its output dropped; false when it has not ended
// within the limit (it is then killed).
bool EndsWithin(const std::vector<std::string>& words, const fs::path& directory, std::chrono::seconds limit)
{
    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        if (chdir(directory.c_str()) == 0)
            execv(argv[0], argv.data());
        _exit(127);
    }
    const Clock::time_point deadline = Clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The processes of a group that have not ended (zombies have).
std::vector<pid_t> LivingInGroup(pid_t group)
{
    std::vector<pid_t> living;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos)
            continue;
        // After the name: state, parent, process group.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        char state = 0;
        long parent = 0;
        long processGroup = 0;
        if (fields >> state >> parent >> processGroup && processGroup == group && state != 'Z')
            living.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return living;
}

bool Eventually(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(5))
{
    const Clock::time_point deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace

TEST(ChildProcess, ReportsHowTheChildEnded)
{
    struct Case {
        const char* why;
        const char* script;
        IChildProcess::Outcome outcome;
        int exitCode;
        int signal;
    };
    const Case cases[] = {
        {"success", "exit 0", IChildProcess::exited, 0, 0},
        {"failure", "exit 1", IChildProcess::exited, 1, 0},
        {"the highest exit code", "exit 255", IChildProcess::exited, 255, 0},
        {"killed", "kill -KILL $$", IChildProcess::signalled, 0, SIGKILL},
        {"terminated", "kill -TERM $$", IChildProcess::signalled, 0, SIGTERM},
    };
    for (const Case& c : cases) {
        const IChildProcess::Result result = Shell(c.script);
        EXPECT_EQ(result.outcome, c.outcome) << c.why;
        EXPECT_EQ(result.exitCode, c.exitCode) << c.why;
        EXPECT_EQ(result.signal, c.signal) << c.why;
    }
}

TEST(ChildProcess, AProgramThatCannotStartIsADistinctFailure)
{
    TempDir dir;
    dir.write("not-a-program", "just text\n");
    struct Case {
        const char* why;
        std::vector<IString> arguments;
        IString workingDirectory;
    };
    const Case cases[] = {
        {"missing path", {"/no/such/program"}, IString()},
        {"not found in PATH", {"no-such-program-anywhere"}, IString()},
        {"not executable", {IString(dir.dir().c_str()) + "not-a-program"}, IString()},
        {"missing working directory", {"/bin/true"}, IString(dir.dir().c_str()) + "missing"},
        {"no program at all", {}, IString()},
    };
    // In the foreground, too, before any terminal window opens: the shell
    // in it could tell a missing program only by an exit code.
    for (const IChildProcess::Mode mode : {IChildProcess::background, IChildProcess::foreground}) {
        for (const Case& c : cases) {
            const IChildProcess::Result result = IChildProcess::run(c.arguments, c.workingDirectory, mode);
            EXPECT_EQ(result.outcome, IChildProcess::notStarted) << c.why << ", mode " << mode;
            EXPECT_NE(result.error, 0) << c.why << ", mode " << mode;
        }
    }
}

TEST(ChildProcess, ArgumentsArriveLiterallyWithoutAShell)
{
    TempDir dir;
    const IChildProcess::Result result = IChildProcess::run(
        {"/bin/sh", "-c", "for a; do printf '[%s]\\n' \"$a\"; done > args.txt", "sh",
         "two words", "a;touch injected", "$(touch injected)", "`touch injected`", "\"quoted\"", ""},
        dir.dir().c_str(), IChildProcess::background);
    ASSERT_EQ(result.outcome, IChildProcess::exited);
    EXPECT_EQ(dir.read("args.txt"),
              "[two words]\n[a;touch injected]\n[$(touch injected)]\n[`touch injected`]\n[\"quoted\"]\n[]\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "injected"));
}

TEST(ChildProcess, TheWorkingDirectoryIsTheChildsAlone)
{
    TempDir dir;
    const std::string before = std::filesystem::current_path().string();
    const IChildProcess::Result result = Shell("pwd -P > where.txt", dir.dir().c_str());
    ASSERT_EQ(result.outcome, IChildProcess::exited);
    EXPECT_EQ(dir.read("where.txt"), std::filesystem::canonical(dir.path()).string() + "\n");
    EXPECT_EQ(std::filesystem::current_path().string(), before);
}

TEST(ChildProcess, ARelativeProgramPathIsTheCallersNotTheChilds)
{
    TempDir programDir;
    TempDir workDir;
    programDir.write("tool", "#!/bin/sh\npwd -P > where.txt\n");
    std::filesystem::permissions(programDir / "tool", std::filesystem::perms::owner_all);
    const std::string before = std::filesystem::current_path().string();
    std::filesystem::current_path(programDir.path());
    const IChildProcess::Result result =
        IChildProcess::run({"./tool"}, workDir.dir().c_str(), IChildProcess::background);
    std::filesystem::current_path(before);
    ASSERT_EQ(result.outcome, IChildProcess::exited);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(workDir / "where.txt"));
}

TEST(ChildProcess, ABackgroundChildHasNoStreams)
{
    TempDir dir;
    // $$ is the shell itself, whose streams the substitutions only read.
    const char* script = "printf '%s\\n' \"$(readlink /proc/$$/fd/0)\" \"$(readlink /proc/$$/fd/1)\" "
                         "\"$(readlink /proc/$$/fd/2)\" > fds.txt";
    ASSERT_EQ(Shell(script, dir.dir().c_str(), IChildProcess::background).outcome, IChildProcess::exited);
    EXPECT_EQ(dir.read("fds.txt"), "/dev/null\n/dev/null\n/dev/null\n");
}

TEST(ChildProcess, StartsCleanOfTheCallersFilesAndSignalHandling)
{
    TempDir dir;
    const int leaked = dup2(open("/dev/null", O_RDONLY), 47);  // deliberately not closed on exec
    ASSERT_EQ(leaked, 47);
    struct sigaction ignore {};
    struct sigaction old {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGTERM, &ignore, &old);

    const IChildProcess::Result files = Shell("test -e /proc/self/fd/47 && exit 1; exit 0");
    const IChildProcess::Result signal = Shell("kill -TERM $$; exit 0");

    sigaction(SIGTERM, &old, nullptr);
    close(leaked);
    EXPECT_EQ(files.outcome, IChildProcess::exited);
    EXPECT_EQ(files.exitCode, 0) << "the child saw a file of the caller";
    EXPECT_EQ(signal.outcome, IChildProcess::signalled) << "the caller's ignored signal stayed ignored";
}

// An unpacker that asks for a password opens the terminal by name instead of
// reading its standard input; in a session of its own it finds none, and a
// search or an opening never waits for an answer nobody sees.
TEST(ChildProcess, NeverReachesTheCallersTerminal)
{
    ForkedChild child([](ForkedChild::Line&) {
        // This process takes a terminal of its own, as a program started from
        // a shell has one.
        if (setsid() < 0)
            return 10;
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            return 11;
        if (open(ptsname(master), O_RDWR) < 0 || open("/dev/tty", O_RDONLY) < 0)
            return 12;
        const IChildProcess::Result result = Shell("exec 3</dev/tty");
        return result.outcome == IChildProcess::exited && result.exitCode != 0 ? 0 : 1;
    });
    EXPECT_EQ(child.exitCode(), 0);
}

TEST(ChildProcess, WaitsForItsOwnChildOnly)
{
    ForkedChild other([](ForkedChild::Line&) { return 7; });
    const IChildProcess::Result result = Shell("sleep 0.2; exit 3");
    EXPECT_EQ(result.outcome, IChildProcess::exited);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(other.exitCode(), 7) << "the other child was reaped by the wait";
}

// A stop ends the child with everything in its process group, also what
// ignores SIGTERM, and the run returns: whether the child runs in the
// background or in a terminal, here one that handed it to a terminal server.
TEST(ChildProcess, AStopEndsTheChildWithItsWholeProcessGroup)
{
    const RuntimeDir runtime;
    for (const IChildProcess::Mode mode : {IChildProcess::background, IChildProcess::foreground}) {
        SCOPED_TRACE(mode);
        TempDir dir;
        const HangingProgram program(dir);
        const FakeTerminal terminal(FakeTerminal::server);
        const IChildProcess::Result result =
            IChildProcess::run({"sh", (dir / "hang.sh").c_str()}, dir.dir().c_str(), mode,
                               [&] { return program.waitUntilRunning(std::chrono::milliseconds(0)); });
        EXPECT_EQ(result.outcome, IChildProcess::stopped);
        EXPECT_TRUE(program.goneWithin(std::chrono::seconds(1)));
    }
    EXPECT_TRUE(fs::is_empty(runtime.base().path())) << "the status pipe's directory is left behind";
}

// A terminal that hands the program to a server returns before the program
// has even started; the run still ends with the program, in the directory
// asked for, with its exit code.
TEST(ChildProcess, ATerminalThatReturnsAtOnceIsNoEndOfTheProgram)
{
    const RuntimeDir runtime;
    TempDir dir;
    const FakeTerminal terminal(FakeTerminal::server);
    const IChildProcess::Result result =
        Shell("sleep 0.5; pwd -P > where.txt; exit 7", dir.dir().c_str(), IChildProcess::foreground);
    EXPECT_EQ(result.outcome, IChildProcess::exited);
    EXPECT_EQ(result.exitCode, 7);
    EXPECT_EQ(dir.read("where.txt"), fs::canonical(dir.path()).string() + "\n");
    EXPECT_TRUE(fs::is_empty(runtime.base().path()));
}

// A terminal that refuses its options and ends at once has started nothing;
// nor has a server that would run the program in another directory, where
// an unpacker told to unpack into "." would write into it.
TEST(ChildProcess, ATerminalThatDoesNotStartTheProgramWhereAskedIsAFailedStart)
{
    const RuntimeDir runtime;
    for (const FakeTerminal::Kind kind : {FakeTerminal::refusing, FakeTerminal::elsewhere}) {
        SCOPED_TRACE(kind);
        TempDir dir;
        const FakeTerminal terminal(kind);
        const IChildProcess::Result result =
            Shell(("touch " + dir.dir() + "ran").c_str(), dir.dir().c_str(), IChildProcess::foreground);
        EXPECT_EQ(result.outcome, IChildProcess::notStarted);
        EXPECT_NE(result.error, 0);
        EXPECT_FALSE(fs::exists(dir / "ran"));
    }
    EXPECT_TRUE(fs::is_empty(runtime.base().path()));
}

// A terminal server may run the command in the server's own process group,
// beside the user's other windows: a stop ends the wrapper and the program,
// returning once both have ended, and leaves the server and everything else
// of its group running.
TEST(ChildProcess, AStopSparesTheProcessGroupOfATerminalServer)
{
    const RuntimeDir runtime;
    TempDir dir;
    const FakeTerminal terminal(FakeTerminal::sharedGroup);
    // The program's parent is the wrapper.
    const IChildProcess::Result result = IChildProcess::run(
        {"sh", "-c", "echo $$ $PPID > program.new; mv program.new program; exec sleep 1000"}, dir.dir().c_str(),
        IChildProcess::foreground, [&] { return fs::exists(dir / "program"); });
    EXPECT_EQ(result.outcome, IChildProcess::stopped);
    std::istringstream ids(dir.read("program"));
    pid_t program = 0;
    pid_t wrapper = 0;
    ids >> program >> wrapper;
    ASSERT_GT(program, 1);
    ASSERT_GT(wrapper, 1);
    EXPECT_TRUE(ProcessEnded(program)) << "the program still runs";
    EXPECT_TRUE(ProcessEnded(wrapper)) << "the wrapper still runs";
    const pid_t server = terminal.serverGroup();
    ASSERT_GT(server, 1);
    EXPECT_TRUE(Eventually([&] { return LivingInGroup(server) == std::vector<pid_t>{server}; }))
        << "the wrapper or the program still runs, or the server has gone";
    EXPECT_TRUE(fs::is_empty(runtime.base().path()));
}

namespace {

// The directory of the status pipe named in the words a terminal was to run:
// the first level below the runtime directory that a word leads into.
fs::path PipeDirectory(const std::vector<std::string>& words, const fs::path& runtime)
{
    for (const std::string& word : words) {
        const fs::path relative = fs::path(word).lexically_relative(runtime);
        if (!relative.empty() && *relative.begin() != "..")
            return runtime / *relative.begin();
    }
    return {};
}

int ReaderOf(const fs::path& fifo)
{
    return open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

std::string Unread(int fd)
{
    std::string text;
    char buffer[256];
    for (ssize_t length; (length = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(length));
    return text;
}

}  // namespace

// A terminal may start the wrapper only after the run has given up on it and
// removed the pipe's directory. Then the pipe's name is free for another
// account to take, or it leads to a pipe that nobody reads. The late wrapper
// tells nobody the program's process id or outcome, never waits for a
// reader, and runs nothing, since nobody waits for the program.
TEST(ChildProcess, AWrapperStartedTooLateTellsNobodyAndRunsNothing)
{
    struct Case {
        const char* what;
        // Makes the pipe's directory again; the pipe the test reads, if any.
        std::function<fs::path(const fs::path& pipeDirectory, const TempDir& other)> make;
        bool runs;
    };
    const auto fifoIn = [](const fs::path& directory, mode_t mode) {
        fs::create_directory(directory);
        chmod(directory.c_str(), mode);
        mkfifo((directory / "status").c_str(), 0600);
        return directory / "status";
    };
    std::vector<Case> cases = {
        {"the wrapper's own directory and pipe, read (the wrapper is in time)",
         [&](const fs::path& pipes, const TempDir&) { return fifoIn(pipes, 0700); }, true},
        {"a pipe nobody reads",
         [&](const fs::path& pipes, const TempDir&) {
             fifoIn(pipes, 0700);
             return fs::path();
         },
         false},
        {"a link to a pipe nobody reads",
         [&](const fs::path& pipes, const TempDir& other) {
             fifoIn(other.path(), 0700);
             fs::create_directory(pipes);
             chmod(pipes.c_str(), 0700);
             fs::create_symlink(other / "status", pipes / "status");
             return fs::path();
         },
         false},
        {"a link to a pipe read elsewhere",
         [&](const fs::path& pipes, const TempDir& other) {
             const fs::path read = fifoIn(other.path(), 0700);
             fs::create_directory(pipes);
             chmod(pipes.c_str(), 0700);
             fs::create_symlink(other / "status", pipes / "status");
             return read;
         },
         false},
        {"the directory a link to one with a pipe that is read",
         [&](const fs::path& pipes, const TempDir& other) {
             const fs::path read = fifoIn(other.path(), 0700);
             fs::create_directory_symlink(other.path(), pipes);
             return read;
         },
         false},
        {"a directory that others may enter, with a pipe that is read",
         [&](const fs::path& pipes, const TempDir&) { return fifoIn(pipes, 0777); }, false},
    };
    // Another account's directory and pipe: only root can make them here.
    if (geteuid() == 0)
        cases.push_back({"another account's directory with its pipe, read",
                         [&](const fs::path& pipes, const TempDir&) {
                             const fs::path read = fifoIn(pipes, 0700);
                             EXPECT_EQ(chown(read.c_str(), 65534, 65534), 0);
                             EXPECT_EQ(chown(pipes.c_str(), 65534, 65534), 0);
                             return read;
                         },
                         false});

    const RuntimeDir runtime;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        TempDir other;
        const FakeTerminal terminal(FakeTerminal::late);
        const IChildProcess::Result result = IChildProcess::run({"touch", "ran"}, dir.dir().c_str(),
                                                                IChildProcess::foreground,
                                                                [&] { return !terminal.command().empty(); });
        ASSERT_EQ(result.outcome, IChildProcess::stopped);
        const std::vector<std::string> command = terminal.command();
        const fs::path pipes = PipeDirectory(command, runtime.base().path());
        ASSERT_FALSE(pipes.empty());
        ASSERT_FALSE(fs::exists(fs::symlink_status(pipes))) << "the run left its pipe's directory";

        const fs::path read = c.make(pipes, other);
        const int reader = read.empty() ? -1 : ReaderOf(read);
        ASSERT_EQ(read.empty(), reader < 0);
        EXPECT_TRUE(EndsWithin(command, dir.path(), std::chrono::seconds(10))) << "the wrapper waits for a reader";
        EXPECT_EQ(fs::exists(dir / "ran"), c.runs);
        if (reader >= 0) {
            EXPECT_EQ(Unread(reader).empty(), !c.runs) << "what the wrapper told";
            close(reader);
        }
        fs::remove_all(pipes);
    }
    if (geteuid() != 0)
        GTEST_SKIP() << "another account's directory and pipe were not tested: only root can give them away";
}

namespace {

// This process's environment, changed as given (NAME=value, added or in
// place of the variable of that name).
std::vector<std::string> Environment(const std::vector<std::string>& changes)
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string text = *variable;
        const std::string name = text.substr(0, text.find('=') + 1);
        if (std::none_of(changes.begin(), changes.end(),
                         [&](const std::string& change) { return change.rfind(name, 0) == 0; }))
            variables.push_back(text);
    }
    variables.insert(variables.end(), changes.begin(), changes.end());
    return variables;
}

// The words as an argument or environment vector; it points into words.
std::vector<char*> Vector(std::vector<std::string>& words)
{
    std::vector<char*> vector;
    for (std::string& word : words)
        vector.push_back(word.data());
    vector.push_back(nullptr);
    return vector;
}

// Runs words with the environment changed as given, its output going to the
// file output; its exit status.
int RunWith(std::vector<std::string> words, const std::vector<std::string>& changes, const fs::path& output)
{
    std::vector<std::string> variables = Environment(changes);
    const std::vector<char*> environment = Vector(variables);
    const std::vector<char*> arguments = Vector(words);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        execve(arguments[0], arguments.data(), environment.data());
        _exit(127);
    }
    close(out);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

// Where the system refuses process descriptors (a kernel before 5.3, or a
// container whose seccomp filter answers their calls with ENOSYS or EPERM),
// children still run and stop as elsewhere; above all, a stop still ends the
// wrapper and the program that a terminal server runs in its own group, and
// returns once both have ended. The tests of that run again in a process into
// which a library is preloaded that makes those calls fail. (The library is
// no sanitized one, so the sanitizer is told not to insist on coming first.)
TEST(ChildProcess, RunsAndStopsChildrenAlsoWhereTheSystemRefusesProcessDescriptors)
{
    const std::vector<std::string> tests = {
        "ChildProcess.ReportsHowTheChildEnded",
        "ChildProcess.AStopEndsTheChildWithItsWholeProcessGroup",
        "ChildProcess.ATerminalThatReturnsAtOnceIsNoEndOfTheProgram",
        "ChildProcess.AStopSparesTheProcessGroupOfATerminalServer",
    };
    std::string filter = "--gtest_filter=";
    for (const std::string& test : tests)
        filter += test + ":";
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string sanitizerOptions =
        std::string("ASAN_OPTIONS=") + (sanitizer ? std::string(sanitizer) + ":" : "") + "verify_asan_link_order=0";
    for (const int error : {ENOSYS, EPERM}) {
        SCOPED_TRACE(strerror(error));
        TempDir dir;
        const int status = RunWith({fs::read_symlink("/proc/self/exe").string(), filter},
                                   {"LD_PRELOAD=" REFUSED_PIDFD_PATH, "VESK_PIDFD_ERROR=" + std::to_string(error),
                                    sanitizerOptions},
                                   dir / "output");
        const std::string output = dir.read("output");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        for (const std::string& test : tests)
            EXPECT_NE(output.find("[       OK ] " + test), std::string::npos) << output;
    }
}

namespace {

// A copy of foreground_start running in a folder of its own, with the wrapper
// beside it; each start() has it start its command in the foreground.
class CopiedProgram {
public:
    CopiedProgram(const fs::path& folder, const std::vector<std::string>& command)
    {
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms(0755));
        for (const fs::path& from : {fs::path(FOREGROUND_START_PATH), fs::path(WRAPPER_PATH)}) {
            fs::copy_file(from, folder / from.filename());
            fs::permissions(folder / from.filename(), fs::perms(0755));
        }
        std::vector<std::string> words{(folder / "foreground_start").string()};
        words.insert(words.end(), command.begin(), command.end());
        const std::vector<char*> argv = Vector(words);
        // It finds the libraries it was built with where they were built.
        std::vector<std::string> variables =
            Environment({"LD_LIBRARY_PATH=" + fs::path(FOREGROUND_START_PATH).parent_path().string()});
        const std::vector<char*> environment = Vector(variables);

        int toProgram[2];
        int fromProgram[2];
        if (pipe2(toProgram, O_CLOEXEC) != 0 || pipe2(fromProgram, O_CLOEXEC) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(toProgram[0], STDIN_FILENO);
            dup2(fromProgram[1], STDOUT_FILENO);
            execve(argv[0], argv.data(), environment.data());
            _exit(127);
        }
        close(toProgram[0]);
        close(fromProgram[1]);
        m_in = toProgram[1];
        m_out = fdopen(fromProgram[0], "r");
    }
    ~CopiedProgram()
    {
        close(m_in);
        if (m_out)
            fclose(m_out);
        int status = 0;
        if (m_pid > 0)
            waitpid(m_pid, &status, 0);
    }
    CopiedProgram(const CopiedProgram&) = delete;
    CopiedProgram& operator=(const CopiedProgram&) = delete;

    IChildProcess::Result start() const
    {
        IChildProcess::Result result;
        result.error = -1;
        int outcome = -1;
        if (write(m_in, "\n", 1) == 1 && m_out &&
            std::fscanf(m_out, "%d %d %d", &outcome, &result.error, &result.exitCode) == 3)
            result.outcome = static_cast<IChildProcess::Outcome>(outcome);
        return result;
    }

private:
    pid_t m_pid = -1;
    int m_in = -1;
    FILE* m_out = nullptr;
};

}  // namespace

// The folder of the running program may be removed or moved while it runs,
// and where the folder above lets others write (as /tmp does), another
// account may make it again with a wrapper of its own. A wrapper that others
// may change is no better. A foreground start runs only the wrapper of the
// folder found at the program's start, and only while nobody else may change
// either, by the mode or by an entry of the ACL: else the start fails, with
// EPERM, and runs nothing. (A folder or wrapper that its group may write:
// the last test here.)
TEST(ChildProcess, AForegroundStartRunsOnlyTheWrapperFoundAtTheProgramsStart)
{
    const auto plant = [](const fs::path& folder, const fs::path& marker) {
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms(0755));
        WriteFileBytes(folder / "vesk2-wrapper", "#!/bin/sh\ntouch '" + marker.string() + "'\n");
        fs::permissions(folder / "vesk2-wrapper", fs::perms(0755));
    };
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder, const fs::path& marker)> change;
    };
    std::vector<Case> cases = {
        {"the folder removed and made again with another wrapper",
         [&](const fs::path& folder, const fs::path& marker) {
             fs::remove_all(folder);
             plant(folder, marker);
         }},
        {"the folder moved away and another put in its place",
         [&](const fs::path& folder, const fs::path& marker) {
             fs::rename(folder, folder.string() + ".old");
             plant(folder, marker);
         }},
        {"the wrapper writable by others",
         [](const fs::path& folder, const fs::path&) { chmod((folder / "vesk2-wrapper").c_str(), 0757); }},
        {"the folder writable by others",
         [](const fs::path& folder, const fs::path&) { chmod(folder.c_str(), 0757); }},
    };
    if (AclsWork()) {
        cases.push_back({"the wrapper that an ACL entry lets another account write",
                         [](const fs::path& folder, const fs::path&) {
                             SetFacl({"-m", "u:" + std::to_string(foreignUser) + ":rwx"}, folder / "vesk2-wrapper");
                         }});
        cases.push_back({"the folder that an ACL entry lets another account's group write",
                         [](const fs::path& folder, const fs::path&) {
                             SetFacl({"-m", "g:" + std::to_string(foreignGroup) + ":rwx"}, folder);
                         }});
    }
    const RuntimeDir runtime;
    const FakeTerminal terminal(FakeTerminal::server);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const CopiedProgram program(dir / "program", {"touch", (dir / "ran").string()});
        const IChildProcess::Result first = program.start();
        ASSERT_EQ(first.outcome, IChildProcess::exited) << "error " << first.error;
        ASSERT_TRUE(fs::exists(dir / "ran"));
        fs::remove(dir / "ran");

        c.change(dir / "program", dir / "planted");
        const IChildProcess::Result second = program.start();
        EXPECT_EQ(second.outcome, IChildProcess::notStarted);
        EXPECT_EQ(second.error, EPERM);
        EXPECT_FALSE(fs::exists(dir / "ran")) << "the program ran";
        EXPECT_FALSE(fs::exists(dir / "planted")) << "the planted wrapper ran";
    }
    if (!AclsWork())
        GTEST_SKIP() << withoutAcls;
}

// The terminal starts the wrapper after the check, and may do so much later;
// by then the name of the program's folder may lead to another folder, with
// another wrapper in it. The wrapper that runs is still the one checked.
TEST(ChildProcess, TheWrapperThatRunsIsTheOneChecked)
{
    const RuntimeDir runtime;
    TempDir dir;
    const fs::path folder = dir / "program";
    const fs::path other = dir / "other";
    fs::create_directory(other);
    WriteFileBytes(other / "vesk2-wrapper", "#!/bin/sh\ntouch '" + (dir / "planted").string() + "'\n");
    fs::permissions(other / "vesk2-wrapper", fs::perms(0755));
    const FakeTerminal terminal(FakeTerminal::server, "mv '" + folder.string() + "' '" + folder.string() +
                                                          ".old' && mv '" + other.string() + "' '" +
                                                          folder.string() + "'");
    const CopiedProgram program(folder, {"touch", (dir / "ran").string()});
    const IChildProcess::Result result = program.start();
    EXPECT_EQ(result.outcome, IChildProcess::exited) << "error " << result.error;
    EXPECT_TRUE(fs::exists(dir / "program.old")) << "the terminal did not swap the folders";
    EXPECT_TRUE(fs::exists(dir / "ran"));
    EXPECT_FALSE(fs::exists(dir / "planted")) << "the wrapper the folder's name led to ran";
}

// The wrapper links none of our libraries and gets no library search path:
// one relative to its own folder would be taken from the file's current
// name, which may lead elsewhere by the time the loader reads it.
TEST(ChildProcess, TheWrapperHasNoLibrarySearchPath)
{
    TempDir dir;
    const int status = RunWith({"/usr/bin/readelf", "--dynamic", WRAPPER_PATH}, {"LC_ALL=C"}, dir / "dynamic");
    const std::string dynamic = dir.read("dynamic");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << dynamic;
    EXPECT_EQ(dynamic.find("(RUNPATH)"), std::string::npos) << dynamic;
    EXPECT_EQ(dynamic.find("(RPATH)"), std::string::npos) << dynamic;
}

namespace {

// A group made for a test and removed with it (it takes root), whose
// members are the accounts named (separated by commas). With primary, a
// system account is made with it as its primary group, and removed with it.
// With sameIdAs, it is a second name of that group's id.
class TemporaryGroup {
public:
    TemporaryGroup(const std::string& members, bool primary, const TemporaryGroup* sameIdAs = nullptr)
        : m_name("vesk2-test-" + std::to_string(getpid()) + "-" + std::to_string(++s_made))
    {
        std::vector<std::string> add{"/usr/sbin/groupadd"};
        if (sameIdAs)
            add.insert(add.end(), {"--non-unique", "--gid", std::to_string(sameIdAs->id())});
        add.push_back(m_name);
        m_group = Run(add);
        m_made = m_group && Run({"/usr/bin/gpasswd", "--members", members, m_name});
        if (m_made && primary) {
            m_account = Run({"/usr/sbin/useradd", "--system", "--no-create-home", "--gid", m_name, "--shell",
                             "/usr/sbin/nologin", m_name});
            m_made = m_account;
        }
    }
    ~TemporaryGroup()
    {
        if (m_account)
            Run({"/usr/sbin/userdel", m_name});
        if (m_group)
            Run({"/usr/sbin/groupdel", m_name});
    }
    TemporaryGroup(const TemporaryGroup&) = delete;
    TemporaryGroup& operator=(const TemporaryGroup&) = delete;

    bool made() const { return m_made; }
    gid_t id() const
    {
        const struct group* entry = getgrnam(m_name.c_str());
        return entry ? entry->gr_gid : static_cast<gid_t>(-1);
    }

private:
    bool Run(const std::vector<std::string>& words) const
    {
        const int status = RunWith(words, {}, m_output / "output");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << words[0] << ": " << m_output.read("output");
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    static inline int s_made = 0;
    TempDir m_output;
    std::string m_name;
    bool m_group = false;
    bool m_made = false;
    bool m_account = false;
};

}  // namespace

// Where every user has a group of their own and a umask of 002, a program
// built or unpacked by the user has a folder and a wrapper of mode 775. Their
// group lets nobody else write when the user belongs to it and no other
// account does, as a member (under any name the group's id has) or by its
// primary group: then a foreground start runs. Any other group that may write
// keeps the start refused.
TEST(ChildProcess, TheProgramFolderMayBeWritableByTheUsersPrivateGroupAlone)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can make the groups this test needs; this test runs as uid " << geteuid();
    const std::string user = getpwuid(geteuid())->pw_name;
    const TemporaryGroup alone(user, false);
    const TemporaryGroup withAnother(user + "," + getpwuid(foreignUser)->pw_name, false);
    const TemporaryGroup primaryOfAnother(user, true);
    const TemporaryGroup named(user, false);
    const TemporaryGroup secondName(getpwuid(foreignUser)->pw_name, false, &named);
    ASSERT_TRUE(alone.made() && withAnother.made() && primaryOfAnother.made() && named.made() &&
                secondName.made());
    const std::vector<std::string> both{"", "vesk2-wrapper"};
    const std::vector<std::string> folder{""};
    const std::vector<std::string> wrapper{"vesk2-wrapper"};
    const struct {
        const char* what;
        const TemporaryGroup& group;
        const std::vector<std::string>& writable;
        bool runs;
    } cases[] = {
        {"the user's private group", alone, both, true},
        {"a group with another member, the folder", withAnother, folder, false},
        {"a group with another member, the wrapper", withAnother, wrapper, false},
        {"another account's primary group, the folder", primaryOfAnother, folder, false},
        {"another account's primary group, the wrapper", primaryOfAnother, wrapper, false},
        {"the user's group, with a second name that has another member", named, both, false},
    };
    const RuntimeDir runtime;
    const FakeTerminal terminal(FakeTerminal::server);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const CopiedProgram program(dir / "program", {"touch", (dir / "ran").string()});
        for (const std::string& name : c.writable) {
            const fs::path path = dir / "program" / name;
            ASSERT_EQ(chown(path.c_str(), static_cast<uid_t>(-1), c.group.id()), 0) << strerror(errno);
            ASSERT_EQ(chmod(path.c_str(), 0775), 0) << strerror(errno);
        }
        const IChildProcess::Result result = program.start();
        if (c.runs) {
            EXPECT_EQ(result.outcome, IChildProcess::exited) << "error " << result.error;
            EXPECT_TRUE(fs::exists(dir / "ran"));
        } else {
            EXPECT_EQ(result.outcome, IChildProcess::notStarted);
            EXPECT_EQ(result.error, EPERM);
            EXPECT_FALSE(fs::exists(dir / "ran")) << "the program ran";
        }
    }
}
