#include "TempDir.h"

#include <QProcess>
#include <gtest/gtest.h>

TEST(Vesk2Smoke, StartsAndRunsUntilClosed)
{
    TempDir dir;
    QProcess vesk;
    vesk.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    vesk.start(VESK2_PATH, {});
    ASSERT_TRUE(vesk.waitForStarted(10000));
    // Still running after a moment: the main window is open and waits for the user.
    EXPECT_FALSE(vesk.waitForFinished(1500));
    vesk.terminate();
    EXPECT_TRUE(vesk.waitForFinished(10000));
}
