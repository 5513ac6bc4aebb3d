// The search over the lines of a real file list, read through the browser's
// navigator while its indexer runs.

#include "SearchProgressDlg.h"

#include "DialogDriver.h"
#include "Navigator.h"
#include "TempDir.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class NavigatorSearchTest : public testing::Test {
protected:
    // A list of count lines "FILEn.ZIP  ...", LF or CR LF ended, with some lines
    // replaced; its navigator indexes it from now on.
    void openList(long count, const std::vector<std::pair<long, std::string>>& special)
    {
        std::vector<std::string> lines;
        for (long i = 0; i < count; ++i)
            lines.push_back("FILE" + std::to_string(i) + ".ZIP   1234  number " + std::to_string(i));
        for (const auto& [number, text] : special)
            lines[static_cast<size_t>(number)] = text;
        std::string bytes;
        for (size_t i = 0; i < lines.size(); ++i)
            bytes += lines[i] + (i % 2 ? "\r\n" : "\n");
        m_dir.write("LIST.TXT", bytes);
        ASSERT_TRUE(m_navigator.Open((m_dir / "LIST.TXT").c_str()));
        m_navigator.Reader().Start();
    }

    // Searches for term from start; the dialog's result and the line after it.
    std::pair<unsigned long, long> search(const char* term, long start, int backwards = 0)
    {
        CSearchInfo info;
        info.SetTerm(0, term);
        long line = start;
        CSearchProgressDlg dialog(info, &m_navigator, &line, nullptr, backwards);
        const unsigned long result = dialog.showModally();
        return {result, line};
    }

    void waitIndexed()
    {
        while (m_navigator.Indexing())
            DialogDriver::processEvents();
    }

    TempDir m_dir;
    CNavigator m_navigator{nullptr};
};

TEST_F(NavigatorSearchTest, FindsForwardsAndBackwardsAndNothingAtEitherEnd)
{
    openList(5000, {{0, "MODEM.ZIP first"}, {2500, "a modem in the middle"}, {4999, "last modem"}});
    waitIndexed();
    using Outcome = std::pair<unsigned long, long>;
    EXPECT_EQ(search("modem", 100), Outcome(1, 2500));
    EXPECT_EQ(search("modem", 2500), Outcome(1, 4999)) << "past the start line";
    EXPECT_EQ(search("modem", 4999), Outcome(1, 4999)) << "nothing after the last line";
    EXPECT_EQ(search("modem", 4000, 1), Outcome(1, 2500));
    EXPECT_EQ(search("modem", 2500, 1), Outcome(1, 0)) << "line 0 is found backwards";
    EXPECT_EQ(search("modem", 0, 1), Outcome(1, 0)) << "nothing before line 0";
    EXPECT_EQ(search("modem", -1), Outcome(1, 0)) << "the whole list from its top";
    EXPECT_EQ(search("number 4998", 3000), Outcome(1, 4998)) << "a line ending in CR LF";
}

TEST_F(NavigatorSearchTest, FindsAHitNearTheEndWhileTheListIsStillIndexed)
{
    openList(200000, {{199990, "the modem near the end"}});
    EXPECT_EQ(search("modem", -1), std::make_pair(1ul, 199990l));
}

TEST_F(NavigatorSearchTest, CancelStopsASearchThatFindsNothing)
{
    openList(200000, {});
    long line = 17;
    CSearchInfo info;
    // A term too long for the fast approximate test: seconds over this list.
    const std::string term(100, 'q');
    info.SetTerm(0, term.c_str()).SetErrors(1);
    CSearchProgressDlg dialog(info, &m_navigator, &line, nullptr, 0);
    DialogDriver driver;
    driver.answerDialog([](IFrameWindow& shown) { DialogDriver::press(shown, DID_CANCEL); });
    EXPECT_EQ(dialog.showModally(), 2u);
    EXPECT_EQ(line, 17);
}

}  // namespace
