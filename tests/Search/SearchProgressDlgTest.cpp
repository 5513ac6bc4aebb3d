/*
 * Drives the search progress dialog against in-memory line lists and checks where each search
 * starts, where it stops and what it reports. Each case builds a ListLines source and runs the
 * dialog modally through the Search helper. It then reads back the result code, the line variable
 * the dialog moves on a hit, the count of position reports and the lines the source was asked for.
 * A result of 1 means the search ran to its end, with or without a hit; 2 means it was cancelled
 * or failed.
 */
#include "SearchProgressDlg.h"

#include "DialogDriver.h"
#include "IHandler.h"
#include "ListLines.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The term goes into slot 0. By default case is ignored and terms combine by OR, so a single term
// matches on its own.
CSearchInfo Request(const char* term, int flags = CSearchInfo::ignoreCase, unsigned char op = CSearchInfo::opOR)
{
    CSearchInfo info;
    info.SetTerm(0, term).SetFlags(flags).SetOp(op);
    return info;
}

// Counts the position reports that reach the dialog, passing them on.
class UpdateCounter : public IHandler {
public:
    int count = 0;
    std::vector<long> lines;

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        if (event.eventId() == CSearchProgressDlg::updatePosId) {
            ++count;
            lines.push_back(event.parameter1().asLong());
        }
        return false;
    }
};

// What a search left behind: the dialog's return code, the line variable afterwards and how many
// position reports were seen.
struct Outcome {
    unsigned long result;
    long line;
    int updates;
};

// Searches source from start the way a browser does, on its stack, with
// nobody touching the dialog.
Outcome Search(ListLines& source, const CSearchInfo& info, long start, int backwards = 0)
{
    // The dialog reads and writes the line through this pointer, so it changes only on a hit and
    // otherwise keeps the start.
    long line = start;
    CSearchProgressDlg dialog(info, &source, &line, nullptr, backwards);
    UpdateCounter counter;
    // The counter is attached before showModally because the search runs and reports inside it.
    counter.handleEventsFor(&dialog);
    const unsigned long result = dialog.showModally();
    counter.stopHandlingEventsFor(&dialog);
    EXPECT_FALSE(source.Misused()) << "a line was read outside the lock or two under one";
    return {result, line, counter.count};
}

// Lists from, from+step, and so on up to and including to, so step must land on to exactly or the
// loop never ends; Range(9, 0, -1) gives 9 down to 0.
std::vector<long> Range(long from, long to, long step)
{
    std::vector<long> lines;
    for (long l = from; l != to + step; l += step)
        lines.push_back(l);
    return lines;
}

TEST(SearchProgressDlg, ForwardSearchStartsAfterTheStartLine)
{
    ListLines source(NumberedLines(100, {{10, "modem 10"}, {15, "MODEM 15"}, {0, "modem 0"}}));
    const Outcome hit = Search(source, Request("modem"), 10);
    EXPECT_EQ(hit.result, 1u);
    EXPECT_EQ(hit.line, 15) << "the start line itself is never tested";
    // Starting at 10, the source is asked for 11 through 15 only.
    EXPECT_EQ(source.Asked(), Range(11, 15, 1));
}

TEST(SearchProgressDlg, BackwardSearchWalksDownToLineZero)
{
    ListLines source(NumberedLines(100, {{0, "modem 0"}, {10, "modem 10"}}));
    EXPECT_EQ(Search(source, Request("modem"), 10, 1).line, 0);
    EXPECT_EQ(source.Asked(), Range(9, 0, -1));

    ListLines fromZero(NumberedLines(100, {{0, "modem 0"}}));
    const Outcome none = Search(fromZero, Request("modem"), 0, 1);
    EXPECT_EQ(none.result, 1u);
    EXPECT_EQ(none.line, 0) << "nothing found: the line stays";
    EXPECT_EQ(fromZero.Asked(), std::vector<long>{-1});
}

TEST(SearchProgressDlg, EndsWithoutAHitAtTheEndOfTheList)
{
    ListLines source(NumberedLines(50, {{20, "modem"}}));
    const Outcome none = Search(source, Request("modem"), 20);
    EXPECT_EQ(none.result, 1u);
    EXPECT_EQ(none.line, 20);
    EXPECT_EQ(source.Asked().back(), 50);

    ListLines atEnd(NumberedLines(50, {{49, "modem"}}));
    EXPECT_EQ(Search(atEnd, Request("modem"), 49).line, 49);
    EXPECT_EQ(atEnd.Asked(), std::vector<long>{50});
}

TEST(SearchProgressDlg, TheWholeListStartsBeforeLineZero)
{
    ListLines source(NumberedLines(10, {{0, "modem"}}));
    EXPECT_EQ(Search(source, Request("modem"), -1).line, 0);
}

TEST(SearchProgressDlg, ReportsItsPositionEveryFiveHundredLines)
{
    ListLines twelveHundred(NumberedLines(1300));
    // Starting at 99, the lines examined are 100 to 1299, 1200 of them. Reports fall after the
    // 501st and the 1001st, and a third would need 1501.
    const Outcome none = Search(twelveHundred, Request("modem"), -1 + 100);
    EXPECT_EQ(none.updates, 2) << "after the 501st and the 1001st line";

    ListLines hitAt501(NumberedLines(2000, {{500, "modem"}}));
    const Outcome hit = Search(hitAt501, Request("modem"), -1);
    EXPECT_EQ(hit.line, 500);
    EXPECT_EQ(hit.updates, 0) << "a hit on the 501st line comes before any report";
}

TEST(SearchProgressDlg, FileNamesOnlyTestsTheFirstWord)
{
    const std::vector<std::pair<long, std::string>> lines = {
        {1, "  FILE.ZIP   1234  A modem driver"},
        {2, "                   modem continuation"},
        {3, "MODEM.ZIP   99  fax"},
    };
    ListLines source(NumberedLines(10, lines));
    EXPECT_EQ(Search(source, Request("modem", CSearchInfo::ignoreCase | CSearchInfo::fileNames), 0).line, 3);
    ListLines again(NumberedLines(10, lines));
    EXPECT_EQ(Search(again, Request("modem"), 0).line, 1) << "without the flag the description counts";

    // NOR: a continuation line has no name, fails its first term and so hits.
    ListLines nor(NumberedLines(10, lines));
    CSearchInfo info = Request("file", CSearchInfo::ignoreCase | CSearchInfo::fileNames, CSearchInfo::opNOR);
    EXPECT_EQ(Search(nor, info, 0).line, 2);
}

TEST(SearchProgressDlg, AnExpressionThatDoesNotCompileRunsToTheEnd)
{
    ListLines source(NumberedLines(30, {{5, "[abc"}}));
    // With an expression that does not compile, no line matches. The source is asked for 1 to 29
    // and then 30, the end: 30 asks in all, with the line left at 0.
    const Outcome none = Search(source, Request("[abc", CSearchInfo::useRegExpr), 0);
    EXPECT_EQ(none.result, 1u);
    EXPECT_EQ(none.line, 0);
    EXPECT_EQ(source.Asked().size(), 30u);
}

TEST(SearchProgressDlg, ASearchThatFailsLeavesTheLinesUnlocked)
{
    // The browser takes the same lock for every page it draws: a failed
    // search that kept it would freeze the window.
    struct Recorder : IWindow::ExceptionFn {
        Recorder() { IWindow::setExceptionFunction(this); }
        ~Recorder() override { IWindow::setExceptionFunction(nullptr); }
        bool handleException(IException&, IEvent&) override
        {
            ++count;
            return true;
        }
        int count = 0;
    } recorder;
    ListLines source(NumberedLines(100));
    source.FailAt(20);
    EXPECT_EQ(Search(source, Request("modem"), 10).result, 2u);
    DialogDriver::processEvents();
    EXPECT_EQ(recorder.count, 1);
    EXPECT_FALSE(source.Locked());
}

TEST(SearchProgressDlg, CancelEndsTheSearchWithTwo)
{
    ListLines source(NumberedLines(200000));
    // At 200 microseconds a line, 200000 lines take some 40 seconds, which leaves time for the
    // answer to press the dialog's button 2 mid-search.
    source.SetDelay(std::chrono::microseconds(200));
    long line = 7;
    CSearchProgressDlg dialog(Request("modem"), &source, &line, nullptr, 0);
    DialogDriver driver;
    driver.answerDialog([](IFrameWindow& shown) { DialogDriver::press(shown, 2); });
    EXPECT_EQ(dialog.showModally(), 2u);
    EXPECT_EQ(line, 7);
    EXPECT_LT(source.Asked().size(), 200000u) << "the search stopped early";
    EXPECT_FALSE(dialog.isStarted()) << "the dialog ended only after the search";
}

TEST(SearchProgressDlg, WaitsForTheIndexerInsteadOfEndingEarly)
{
    ListLines source(NumberedLines(200000, {{199990, "the modem at the end"}}));
    // The indexer is slower than the navigator's wait for a missing line.
    source.StartIndexing(10240, std::chrono::milliseconds(30), std::chrono::milliseconds(10));
    const Outcome hit = Search(source, Request("modem"), -1);
    EXPECT_EQ(hit.result, 1u);
    EXPECT_EQ(hit.line, 199990);
    const std::vector<long> asked = source.Asked();
    // is_sorted allows equal neighbours, so asking again for a line the indexer has not reached
    // passes, while any step back fails. The hit at 199990 shows the search did not end early.
    EXPECT_TRUE(std::is_sorted(asked.begin(), asked.end())) << "each line asked again until it came";
}

TEST(SearchProgressDlg, SliderShowsTheLineAmongTheIndexedOnes)
{
    ListLines source(NumberedLines(100));
    long line = 49;
    CSearchProgressDlg dialog(Request("x"), &source, &line, nullptr, 0);
    IProgressIndicator slider(CSearchProgressDlg::sliderId, &dialog);
    EXPECT_EQ(slider.ticks(), 21u);
    EXPECT_EQ(slider.tickLength(), 6u);
    EXPECT_EQ(slider.tickText(0), IString("0"));
    EXPECT_EQ(slider.tickText(5), IString("25"));
    EXPECT_EQ(slider.tickText(20), IString("100"));
    EXPECT_EQ(slider.armTick(), 10u) << "starts at the first line to examine: 50 of 100";

    struct Case {
        long line, last;
        unsigned long tick;
        const char* why;
    } cases[] = {
        {49, 99, 10, "49 percent, 9.8 rounds up"},
        {0, 99, 0, "the first line"},
        {99, 99, 20, "99 percent"},
        {2, 2, 13, "67 percent"},
        {1, 2, 7, "33 percent: 6.6 rounds up"},
    };
    for (const Case& c : cases) {
        dialog.OnUpdate(c.line, c.last);
        EXPECT_EQ(slider.armTick(), c.tick) << c.why;
    }
    dialog.OnUpdate(5, 99);
    dialog.OnUpdate(100, 99);
    dialog.OnUpdate(-1, 99);
    EXPECT_EQ(slider.armTick(), 1u) << "lines outside the list leave the arm";
}

}  // namespace

namespace {

// The previous-area command builds the dialog on the heap and lets the window
// system delete it when its window goes.
TEST(SearchProgressDlg, AHeapDialogDeletesItselfAfterTheSearch)
{
    ListLines source(NumberedLines(3000, {{2000, "modem"}}));
    long line = 2500;
    // setAutoDeleteObject hands the object to the window system. After showModally only the line
    // and the QPointer are read, and the pointer turns null once the queued deletion has run.
    auto* dialog = new CSearchProgressDlg(Request("modem"), &source, &line, nullptr, 1);
    dialog->setAutoDeleteObject();
    QPointer<QWidget> window = dialog->widget();
    EXPECT_EQ(dialog->showModally(), 1u);
    EXPECT_EQ(line, 2000);
    DialogDriver::processEvents();
    EXPECT_TRUE(window.isNull());
}

}  // namespace
