// The main of every test executable that shows windows: the program's Qt application on
// the offscreen platform, so the real widgets run without a display, with the
// resource library VESK2 loaded as the program loads it.

#include "GuiApplication.h"
#include "IApplication.h"

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    GuiApplication app(argc, argv);
    IApplication::current().setArgs(argc, argv).setUserResourceLibrary("VESK2");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
