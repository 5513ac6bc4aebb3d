#include "AliasFixtures.h"
#include "ForeignLink.h"
#include "TempDir.h"

#include "CodePage437.h"
#include "IApplication.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// VESK2 runs in a program directory of its own and meets the single-instance
// locks of its own runtime directory only, whatever else runs on the machine.
class Vesk2Start : public testing::Test {
protected:
    std::unique_ptr<QProcess> start()
    {
        auto vesk = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(m_runtime.path().string()));
        environment.insert("HOME", QString::fromStdString(m_home.path().string()));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        vesk->setProcessEnvironment(environment);
        vesk->setWorkingDirectory(QString::fromStdString(m_program.path().string()));
        vesk->start(VESK2_PATH, {});
        EXPECT_TRUE(vesk->waitForStarted(-1));
        return vesk;
    }

    // True once the instance holds its single-instance lock in the runtime
    // directory or the substitute in its home (by then it also handles the
    // termination signals); false when it ends first. A busy machine may take
    // its time to start it.
    bool isRunning(QProcess& vesk) const
    {
        while (!holdsALock()) {
            if (vesk.state() == QProcess::NotRunning || vesk.waitForFinished(50))
                return false;
        }
        return true;
    }

    bool holdsALock() const
    {
        for (const std::filesystem::path& folder : {m_runtime.path(), m_home / ".SEM32"}) {
            if (!std::filesystem::is_directory(folder))
                continue;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
                const int fd = open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
                if (fd < 0)
                    continue;
                const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
                close(fd);
                if (held)
                    return true;
            }
        }
        return false;
    }

    // Puts what another account may have made first at the name of the lock's
    // folder, as in sticky /tmp: a link to a folder, given to that account
    // where the tests can, or, as root, a folder of that account's. The
    // account's name.
    std::string plantLockFolder(bool asFolder) const
    {
        const std::filesystem::path folder = m_runtime / "SEM32";
        if (asFolder) {
            std::filesystem::create_directory(folder);
            EXPECT_EQ(chown(folder.c_str(), foreignUser, foreignGroup), 0);
            return "nobody";
        }
        std::filesystem::create_directory(m_runtime / "elsewhere");
        if (CanMakeForeignLinks()) {
            EXPECT_TRUE(MakeForeignLink(m_runtime / "elsewhere", folder));
            return "nobody";
        }
        std::filesystem::create_directory_symlink(m_runtime / "elsewhere", folder);
        const passwd* user = getpwuid(geteuid());
        return user ? user->pw_name : std::to_string(geteuid());
    }

    // What the program wrote to its error stream until it ended.
    static std::string errorsOf(QProcess& vesk) { return vesk.readAllStandardError().toStdString(); }

    static void stop(QProcess& vesk)
    {
        vesk.terminate();
        EXPECT_TRUE(vesk.waitForFinished(-1));
    }

    TempDir m_runtime;
    TempDir m_program;
    TempDir m_home;
};

std::string Text(unsigned long id)
{
    return FromCp437ToUtf8(IApplication::current().userResourceLibrary().loadString(id));
}

// The text of a string with one "%s" filled in.
std::string Text(unsigned long id, const std::string& value)
{
    const std::string text = Text(id);
    const std::size_t at = text.find("%s");
    return text.substr(0, at) + value + text.substr(at + 2);
}

}  // namespace

TEST_F(Vesk2Start, ASecondInstanceEndsWithOneWhileTheFirstRuns)
{
    auto first = start();
    ASSERT_TRUE(isRunning(*first));

    QElapsedTimer clock;
    clock.start();
    auto second = start();
    ASSERT_TRUE(second->waitForFinished(-1));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 1);
    // It waited for the lock for a while, then gave up.
    EXPECT_GE(clock.elapsed(), 500);
    EXPECT_TRUE(second->readAllStandardOutput().isEmpty());

    EXPECT_EQ(first->state(), QProcess::Running);
    stop(*first);
}

TEST_F(Vesk2Start, StartsAgainOnceTheFirstHasEnded)
{
    auto first = start();
    ASSERT_TRUE(isRunning(*first));
    // Killed, not closed: the lock goes with the process all the same.
    first->kill();
    ASSERT_TRUE(first->waitForFinished(-1));

    auto next = start();
    EXPECT_TRUE(isRunning(*next));
    stop(*next);
}

// A logout, a shutdown or kill sends SIGTERM or SIGHUP: VESK2 ends as its
// exit command ends it, with the settings and the alias list written. The
// signal is sent once the alias list has loaded, which the removal of an area
// title file that no alias names shows.
TEST_F(Vesk2Start, TerminationSignalsEndItAsTheExitCommandDoes)
{
    const std::filesystem::path aliasFile = m_program / "ALIAS.DAT";
    const std::filesystem::path unnamedTitles = m_program / "0000ABCD.LST";
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        WriteAliasFile(aliasFile, {MakeAlias("Nordlicht", "2:240/5301")});
        const std::string aliases = ReadFileBytes(aliasFile);
        std::filesystem::remove(m_program / "ALIAS.BAK");
        std::filesystem::remove(m_program / "Vesk2.Cfg");
        WriteFileBytes(unnamedTitles, "5 Titel\r\n");

        auto vesk = start();
        ASSERT_TRUE(isRunning(*vesk));
        while (std::filesystem::exists(unnamedTitles) && !vesk->waitForFinished(50)) {
        }
        ASSERT_FALSE(std::filesystem::exists(unnamedTitles)) << "the alias list never finished loading";
        ASSERT_EQ(vesk->state(), QProcess::Running);
        ASSERT_EQ(::kill(static_cast<pid_t>(vesk->processId()), signal), 0);
        ASSERT_TRUE(vesk->waitForFinished(-1));
        EXPECT_EQ(vesk->exitStatus(), QProcess::NormalExit) << "not ended by the signal itself";
        EXPECT_TRUE(std::filesystem::is_regular_file(m_program / "Vesk2.Cfg"));
        // The list was written anew, the file before it kept as the backup.
        EXPECT_EQ(ReadFileBytes(aliasFile), aliases);
        EXPECT_EQ(ReadFileBytes(m_program / "ALIAS.BAK"), aliases);
    }
}

// A signal while VESK2 is still starting (it holds its lock, the main window
// may not exist yet) waits until the program runs and then ends it the same
// way; an alias list that had not finished loading is left as it was.
TEST_F(Vesk2Start, ATerminationSignalWhileStartingEndsItOnceItRuns)
{
    const std::filesystem::path aliasFile = m_program / "ALIAS.DAT";
    WriteAliasFile(aliasFile, {MakeAlias("Nordlicht", "2:240/5301")});
    const std::string aliases = ReadFileBytes(aliasFile);

    auto vesk = start();
    ASSERT_TRUE(isRunning(*vesk));
    ASSERT_EQ(::kill(static_cast<pid_t>(vesk->processId()), SIGTERM), 0);
    ASSERT_TRUE(vesk->waitForFinished(-1));
    EXPECT_EQ(vesk->exitStatus(), QProcess::NormalExit) << "not ended by the signal itself";
    EXPECT_EQ(vesk->exitCode(), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(m_program / "Vesk2.Cfg"));
    EXPECT_EQ(ReadFileBytes(aliasFile), aliases);
}

// Without XDG_RUNTIME_DIR the lock's folder is /tmp/SEM32-<uid>, a name that
// any account can take first in sticky /tmp (here the runtime folder stands
// for it). What stands there is told: which folder, whose it is, what to do.
// VESK2 keeps its lock in a folder of the user's own instead and starts; that
// lock keeps out a second start, also once the name has come free again.
TEST_F(Vesk2Start, ALockFolderTakenByAnotherAccountIsToldAndReplaced)
{
    struct Case {
        const char* why;
        bool asFolder;
        unsigned long ownerText;
    };
    const Case cases[] = {
        {"a link", false, 5145},
        {"a folder of another account's", true, 5144},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.asFolder && !CanMakeForeignLinks())
            continue;
        const std::string account = plantLockFolder(c.asFolder);

        auto first = start();
        ASSERT_TRUE(isRunning(*first));
        auto second = start();
        ASSERT_TRUE(second->waitForFinished(-1));
        EXPECT_EQ(second->exitCode(), 1);
        EXPECT_EQ(errorsOf(*second), "") << "a second instance ends without a word";

        std::filesystem::remove_all(m_runtime / "SEM32");
        auto afterwards = start();
        ASSERT_TRUE(afterwards->waitForFinished(-1));
        EXPECT_EQ(afterwards->exitCode(), 1) << "the first instance still holds its lock";

        EXPECT_EQ(first->state(), QProcess::Running);
        stop(*first);
        const std::string told = Text(5143) + "\n" + (m_runtime / "SEM32").string() + "\n" +
                                 Text(c.ownerText, account) + "\n\n" + Text(5146) + "\n" + m_home.dir() +
                                 ".SEM32/\n\n" + Text(5149) + "\n";
        const std::string errors = errorsOf(*first);
        EXPECT_NE(errors.find(told), std::string::npos) << errors;
        std::filesystem::remove_all(m_runtime / "SEM32");
        std::filesystem::remove_all(m_home / ".SEM32");
    }
    if (!CanMakeForeignLinks())
        GTEST_SKIP() << "another account's folder was not tested: only root can give one away";
}

// An instance that started while the lock's folder served keeps out a start
// that finds the folder's name taken: after su the runtime folder may be
// another account's, or the name in /tmp taken since.
TEST_F(Vesk2Start, AStartThatFindsTheLockFolderTakenMeetsTheInstanceBeforeIt)
{
    auto first = start();
    ASSERT_TRUE(isRunning(*first));
    std::filesystem::remove_all(m_runtime / "SEM32");
    plantLockFolder(false);

    auto second = start();
    ASSERT_TRUE(second->waitForFinished(-1));
    EXPECT_EQ(second->exitCode(), 1);
    EXPECT_EQ(errorsOf(*second), "") << "a second instance ends without a word";
    EXPECT_EQ(first->state(), QProcess::Running);
    stop(*first);
}

// Without a folder of the user's own for the lock either (here the home
// folder may be changed by everybody), VESK2 does not start, and says why.
TEST_F(Vesk2Start, WithoutAPlaceForItsLockItSaysWhyAndEnds)
{
    const std::string account = plantLockFolder(false);
    ASSERT_EQ(chmod(m_home.path().c_str(), 0777), 0);

    auto vesk = start();
    ASSERT_TRUE(vesk->waitForFinished(-1));
    EXPECT_EQ(vesk->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(vesk->exitCode(), 1);
    const passwd* user = getpwuid(geteuid());
    const std::string told = Text(5142) + " " + Text(5143) + "\n" + (m_runtime / "SEM32").string() + "\n" +
                             Text(5145, account) + "\n\n" + Text(5147) + "\n" + m_home.path().string() + "\n" +
                             Text(5144, user ? user->pw_name : std::to_string(geteuid())) + "\n" + Text(5151) +
                             "\n\n" + Text(5149) + "\n";
    const std::string errors = errorsOf(*vesk);
    EXPECT_NE(errors.find(told), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(m_home / ".SEM32"));
}
