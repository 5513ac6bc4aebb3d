/*
 * Checks the shipped demo end to end. The demo tree is copied into a temporary run directory and
 * its placeholder filled in, the configuration is read from there, and a real alias container
 * loads the demo aliases. Each alias is then checked against its list file, the nodelist and the
 * tariff table, and one alias against the area header that splits its list.
 */
#include "AliasFixtures.h"
#include "TempDir.h"

#include "AliasContainer.h"
#include "AliasContainerObj.h"
#include "Config.h"
#include "FidoNode.h"
#include "Nodelist.h"
#include "ProductInfo.h"
#include "TariffChoice.h"
#include "TitleListThread.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The demo directory as scripts/demo.sh lays it out on its first run.
void MakeDemoRun(const TempDir& run)
{
    // The demo tree under VESK_SOURCE_DIR is copied whole, so Vesk2.Cfg, the lists and the rest of
    // the demo data come along.
    std::filesystem::copy(std::filesystem::path(VESK_SOURCE_DIR) / "demo", run.path(),
                          std::filesystem::copy_options::recursive);
    std::string settings = ReadFileBytes(run / "Vesk2.Cfg");
    std::string demo = run.path().string();
    // Every @DEMO@ is replaced by the run directory's path; 6 is the placeholder's length.
    for (size_t at; (at = settings.find("@DEMO@")) != std::string::npos;)
        settings.replace(at, 6, demo);
    WriteFileBytes(run / "Vesk2.Cfg", settings);
}

// The titles that an alias's area header finds in a list file, in list order.
std::vector<std::string> AreaTitles(const std::filesystem::path& list, const CAreaHeader& header)
{
    std::istringstream lines(ReadFileBytes(list));
    std::vector<std::string> titles;
    for (std::string line; std::getline(lines, line);) {
        // getline splits at LF only, so the CR of each CR LF line is dropped before the header is
        // matched.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (CTitleListThread::IsHeaderLine(line.c_str(), header)) {
            const IString title = CTitleListThread::TitleOf(line.c_str(), header);
            titles.emplace_back(static_cast<const char*>(title), title.length());
        }
    }
    return titles;
}

TEST(DemoData, TheDemoShowsItsAliasesWithTheirListsAndFindsThemInItsNodelist)
{
    TempDir run;
    MakeDemoRun(run);
    // config.Read looks in the program directory, which points at the run here and is reset to
    // empty at the end of the test.
    prgInfo.SetDirectory(run.dir().c_str());
    ASSERT_EQ(config.Read(), 0);
    EXPECT_EQ(std::string(config.Outbound()), run.dir() + "outbound/");
    EXPECT_EQ(std::string(config.TempListPath()), run.dir() + "temp/");

    StatusFrame frame;
    auto* container = new CAliasContainer(0x8008, &frame, &frame, nullptr);
    frame.setClient(container);
    // The container loads its aliases in the background, so the test waits until it reports that
    // refreshing is back on.
    ASSERT_TRUE(WaitUntil([container] { return container->isRefreshOn(); }));
    // The demo ships exactly three aliases.
    ASSERT_EQ(container->objectCount(), 3u);
    for (unsigned long i = 0; i < container->objectCount(); ++i) {
        CAliasContainerObj* record = container->Record(i);
        SCOPED_TRACE(record->Alias().System());
        // A text of "?" in column 3 would mean that the alias's list file was not found.
        EXPECT_NE(container->columnText(record, 3), "?") << "the list file is there";
        CFidoNode node;
        // A non-zero result means the address is in the demo nodelist. The node's system name must
        // then equal the alias's.
        EXPECT_NE(FindFidoAddr(node, record->Alias().FidoAddr()), 0);
        EXPECT_EQ(node.System(), record->Alias().System());
        // The request list's cost estimate finds a tariff of the alias's region at any time.
        for (bool weekend : {false, true}) {
            for (int hour : {0, 8, 9, 17, 18, 23}) {
                // Half past several hours on both weekdays and weekends, so every part of the day
                // and week has to find a tariff.
                EXPECT_NE(PreselectedTariff(config.PhoneCharge(), record->Alias().PhoneZone(), ITime(hour, 30, 0), weekend),
                          0u) << hour << ":30" << (weekend ? " on a weekend" : " on a weekday");
            }
        }
    }
    delete container;
    prgInfo.SetDirectory("");
}

TEST(DemoData, NordlichtsListIsSplitIntoAreasByTheHeaderTheReadmeDescribes)
{
    TempDir run;
    MakeDemoRun(run);
    prgInfo.SetDirectory(run.dir().c_str());
    ASSERT_EQ(config.Read(), 0);

    StatusFrame frame;
    auto* container = new CAliasContainer(0x8008, &frame, &frame, nullptr);
    frame.setClient(container);
    ASSERT_TRUE(WaitUntil([container] { return container->isRefreshOn(); }));
    const CAliasContainerObj* nordlicht = nullptr;
    for (unsigned long i = 0; i < container->objectCount(); ++i) {
        if (container->Record(i)->Alias().System() == "Nordlicht BBS")
            nordlicht = container->Record(i);
    }
    ASSERT_NE(nordlicht, nullptr);
    const CAreaHeader& header = nordlicht->Alias().AreaHdr();
    // "\xBA" is the double vertical bar of the PC code page that frames the areas.
    EXPECT_EQ(std::string(header.HeaderText()), "\xBA Bereich");
    // StartCol is counted from 0, so 0 is the first column.
    EXPECT_EQ(header.StartCol(), 0) << "column 1 as the area-header dialog counts";
    // The column range is inclusive: EndCol - StartCol + 1 gives the width of 9.
    EXPECT_EQ(header.EndCol() - header.StartCol() + 1, 9);
    // The three area titles are expected in the order they appear in the list.
    EXPECT_EQ(AreaTitles(run / "lists/NORDLICHT.LST", header),
              (std::vector<std::string>{"FidoNet-Werkzeuge", "Texte", "Nodelisten"}));
    delete container;
    prgInfo.SetDirectory("");
}

}  // namespace
