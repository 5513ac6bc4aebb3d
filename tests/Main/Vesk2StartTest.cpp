#include "AliasFixtures.h"
#include "TempDir.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>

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
        EXPECT_TRUE(vesk->waitForStarted(10000));
        return vesk;
    }

    // Until the running instance holds the lock: its main window is up.
    static bool isRunning(QProcess& vesk) { return !vesk.waitForFinished(1500); }

    static void stop(QProcess& vesk)
    {
        vesk.terminate();
        EXPECT_TRUE(vesk.waitForFinished(10000));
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
    ASSERT_TRUE(second->waitForFinished(10000));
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
    ASSERT_TRUE(first->waitForFinished(10000));

    auto next = start();
    EXPECT_TRUE(isRunning(*next));
    stop(*next);
}

// A logout, a shutdown or kill sends SIGTERM or SIGHUP: VESK2 ends as its
// exit command ends it, with the settings and the alias list written.
TEST_F(Vesk2Start, TerminationSignalsEndItAsTheExitCommandDoes)
{
    const std::filesystem::path aliasFile = m_program / "ALIAS.DAT";
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        WriteAliasFile(aliasFile, {MakeAlias("Nordlicht", "2:240/5301")});
        const std::string aliases = ReadFileBytes(aliasFile);
        std::filesystem::remove(m_program / "ALIAS.BAK");
        std::filesystem::remove(m_program / "Vesk2.Cfg");

        auto vesk = start();
        ASSERT_TRUE(isRunning(*vesk));
        ASSERT_EQ(::kill(static_cast<pid_t>(vesk->processId()), signal), 0);
        ASSERT_TRUE(vesk->waitForFinished(10000));
        EXPECT_EQ(vesk->exitStatus(), QProcess::NormalExit) << "not ended by the signal itself";
        EXPECT_TRUE(std::filesystem::is_regular_file(m_program / "Vesk2.Cfg"));
        // The list was written anew, the file before it kept as the backup.
        EXPECT_EQ(ReadFileBytes(aliasFile), aliases);
        EXPECT_EQ(ReadFileBytes(m_program / "ALIAS.BAK"), aliases);
    }
}
