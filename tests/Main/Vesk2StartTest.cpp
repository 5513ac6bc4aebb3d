#include "AliasFixtures.h"
#include "TempDir.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <memory>

#include <fcntl.h>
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
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        vesk->setProcessEnvironment(environment);
        vesk->setWorkingDirectory(QString::fromStdString(m_program.path().string()));
        vesk->start(VESK2_PATH, {});
        EXPECT_TRUE(vesk->waitForStarted(-1));
        return vesk;
    }

    // True once the instance holds its single-instance lock in the runtime
    // directory (by then it also handles the termination signals); false when
    // it ends first. A busy machine may take its time to start it.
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
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_runtime.path())) {
            const int fd = open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                continue;
            const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            close(fd);
            if (held)
                return true;
        }
        return false;
    }

    static void stop(QProcess& vesk)
    {
        vesk.terminate();
        EXPECT_TRUE(vesk.waitForFinished(-1));
    }

    TempDir m_runtime;
    TempDir m_program;
};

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
