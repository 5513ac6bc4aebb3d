#include "SettingsReport.h"

#include "Config.h"
#include "DialogDriver.h"
#include "IApplication.h"
#include "ProductInfo.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

IString Text(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

}  // namespace

// A Vesk2.Cfg that is there but cannot be read (here a folder) is reported at
// start with its name, the reason and that the program goes on with its
// defaults; a missing one is not reported.
TEST(SettingsReport, NamesAnUnreadableSettingsFileAndWhyButNotAMissingOne)
{
    TempDir program;
    prgInfo.SetDirectory(program.dir().c_str());
    const IString path = (program.dir() + "Vesk2.Cfg").c_str();
    struct Case {
        const char* what;
        bool folder;
        std::vector<IString> boxes;
    };
    const Case cases[] = {
        {"a folder at the name", true, {path + "\n\n" + Text(5107) + "\n" + Text(5109) + "\n\n" + Text(5113)}},
        {"no file", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.folder)
            std::filesystem::create_directory(program / "Vesk2.Cfg");
        CConfig settings;
        settings.Read();

        DialogDriver driver;
        if (!c.boxes.empty())
            driver.answerMessageBox(IMessageBox::ok);
        ReportUnreadableSettings(settings);
        std::vector<IString> boxes;
        for (const DialogDriver::Seen& seen : driver.seen()) {
            EXPECT_TRUE(seen.isMessageBox);
            EXPECT_EQ(seen.title, Text(5025));
            boxes.push_back(seen.text);
        }
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(driver.unexpected() + driver.pendingAnswers(), 0u);
        std::filesystem::remove_all(program / "Vesk2.Cfg");
    }
    prgInfo.SetDirectory("");
}
