// The main of every test executable that shows windows: one QApplication on
// the offscreen platform, so the real widgets run without a display, with the
// resource library VESK2 loaded as the program loads it.

#include "IApplication.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    IApplication::current().setArgs(argc, argv).setUserResourceLibrary("VESK2");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
