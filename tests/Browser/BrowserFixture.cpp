/*
 * Builds the harness the browser tests share: a temporary list file and an alias with distinct
 * role colours and request limits feed a CBrowser placed in a frame with scroll bars, which is
 * sized to whole character cells and then waited on until its indexer has finished. FrameMessages
 * sits on the frame and records the status, fuel bar and alias-changed events the view sends.
 * CellProbe redraws single characters in the view's font, so showsAt can compare the view's cells
 * with them pixel by pixel. ListBrowser does the same indexing wait in a plain, fixed-size frame.
 */
#include "BrowserFixture.h"

#include "BrowserWindow.h"
#include "DialogDriver.h"

#include "IFont.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

const IFont& ViewFont()
{
    // One static font, so the view and the probe share the same face and a 14-pixel height.
    static const IFont font = IFont(IFont::systemVio).setPixelHeight(14);
    return font;
}

}  // namespace

long FrameMessages::lastStatus(int kind) const
{
    // Walks from the newest record back, so the latest status of a kind wins over earlier ones.
    for (auto message = messages.rbegin(); message != messages.rend(); ++message) {
        if (message->id == CBrowserWindow::statusFieldId && message->parameter1 == static_cast<unsigned long>(kind))
            return static_cast<long>(message->parameter2);
    }
    return -1;
}

std::string FrameMessages::lastAreaTitle() const
{
    for (auto message = messages.rbegin(); message != messages.rend(); ++message) {
        if (message->id == CBrowserWindow::statusFieldId && message->parameter1 == CBrowserWindow::areaTitleField)
            return message->text;
    }
    // A distinct marker, so a test can tell an empty area title that was sent from no title at
    // all.
    return "<none>";
}

bool FrameMessages::dispatchHandlerEvent(IEvent& event)
{
    // Other events return false and go on to the frame's normal handling; these three are recorded
    // and consumed.
    if (event.eventId() != CBrowserWindow::statusFieldId && event.eventId() != CBrowserWindow::fuelBarId &&
        event.eventId() != CBrowserWindow::aliasChangedId)
        return false;
    Message message{event.eventId(), event.parameter1().asUnsignedLong(), event.parameter2().asUnsignedLong(), ""};
    if (event.eventId() == CBrowserWindow::statusFieldId && message.parameter1 == CBrowserWindow::areaTitleField)
        message.text = static_cast<const char*>(event.parameter2().asPointer());
    messages.push_back(message);
    return true;
}

CBrowserColors DistinctColors()
{
    CBrowserColors colors;
    colors.SetTextColor(IColor::white, IColor::black)
        .SetCursorColor(IColor::darkBlue, IColor::white)
        .SetBlockColor(IColor::cyan, IColor::black)
        .SetAreaHdrColor(IColor::paleGray, IColor::red)
        .SetSelectedColor(IColor::yellow, IColor::darkRed)
        .SetFileNameColor(IColor::darkCyan, IColor::white);
    return colors;
}

CellProbe::CellProbe(const IFont& font) : m_window(new CTextWindow(3, &m_frame, &m_frame))
{
    m_window->setFont(font);
    // Four cells wide and two high; mismatch always draws its character into the top-left cell.
    m_window->moveSizeTo(IRectangle(IPoint(0, 0), ISize(4 * m_window->CellWidth(), 2 * m_window->CellHeight())));
    m_frame.show();  // a hidden window gets its new size only when shown
    DialogDriver::processEvents();
}

CellProbe::~CellProbe() = default;

std::string CellProbe::mismatch(const CTextWindow& view, int row, int column, char c,
                                const CBrowserColors::Pair& role)
{
    m_window->SetBackColor(static_cast<IColor::Color>(role.background));
    m_window->SetForeColor(static_cast<IColor::Color>(role.foreground));
    m_window->WriteLine(0, 0, &c, 1, 1, 0);
    const long width = view.CellWidth();
    const long height = view.CellHeight();
    // Pixel y grows upward from the bottom, so a row's top edge is the height less row cells: in a
    // 143-pixel view with 14-pixel cells row 2 is sampled from y 114 down to 101.
    const long viewTop = view.size().height() - row * height;
    const long probeTop = m_window->size().height();
    // Glyphs of a font reach a pixel or two into the next cell, so only the
    // inner columns of a cell tell its own character.
    for (long y = 1; y <= height; ++y) {
        for (long x = 2; x < width - 2; ++x) {
            IColor shown = view.PresSpace().pixel(IPoint(column * width + x, viewTop - y));
            IColor wanted = m_window->PresSpace().pixel(IPoint(x, probeTop - y));
            if (!(shown == wanted)) {
                char text[96];
                // Reports the offset inside the cell, with y counted from 0 at its top, and both
                // colours as RGB hex.
                std::snprintf(text, sizeof text, "pixel %ld,%ld of the cell is %06x, not %06x", x, y - 1,
                              shown.asRGBLong(), wanted.asRGBLong());
                return text;
            }
        }
    }
    return "";
}

BrowserFixture::BrowserFixture(const std::string& content, int rows, int columns, bool waitForFirstPage)
    : frame(1, IWindow::desktopWindow(), nullptr, IRectangle(),
            IFrameWindow::defaultStyle() | IFrameWindow::verticalScrollBar | IFrameWindow::horizontalScrollBar)
{
    dir.write("FILES.TXT", content);
    alias.SetBrowserColors(DistinctColors());
    alias.SetMaxReqSize(1000000);
    alias.SetMaxReqCount(20);
    view = new CBrowser((dir / "FILES.TXT").c_str(), &alias, 51, &frame, &frame, nullptr);
    frame.setClient(view);
    frame.show();
    // The font goes in before the probe is made and before resize, since both work in the cell
    // size it sets.
    view->SelectFont(ViewFont());
    probe = std::make_unique<CellProbe>(ViewFont());
    resize(rows, columns);
    if (waitForFirstPage)
        finishIndexing();
}

BrowserFixture::~BrowserFixture()
{
    // Pending events are run after destruction so that none is left queued for the next test.
    frame.destroy();
    DialogDriver::processEvents();
}

void BrowserFixture::resize(int rows, int columns)
{
    // The frame grows or shrinks by what the view lacks or has too much.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const ISize wanted(columns * view->CellWidth() + 2, rows * view->CellHeight() + 3);
        const ISize now = view->size();
        const ISize outer = frame.size();
        // Adds the shortfall to the frame: a view 300 wide that should be 322 in a 340-wide frame
        // makes the frame 362. Three tries allow for the layout not handing the client exactly the
        // added pixels; if all miss, the method returns silently, so a test relying on the size
        // must check FullRows and FullColumns itself.
        frame.sizeTo(ISize(outer.width() + wanted.width() - now.width(), outer.height() + wanted.height() - now.height()));
        DialogDriver::processEvents();
        if (view->FullRows() == rows && view->FullColumns() == columns)
            return;
    }
}

void BrowserFixture::finishIndexing()
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Polls every 2 ms for at most 30 seconds, so a reader that never finishes lets the test go on
    // instead of hanging.
    while (!view->Navigator()->Reader().Finished() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Two passes, so that messages posted while the first batch is handled are delivered as well.
    DialogDriver::processEvents();
    DialogDriver::processEvents();
}

::testing::AssertionResult BrowserFixture::showsAt(int row, int column, const std::string& text,
                                                    const CBrowserColors::Pair& role)
{
    for (size_t i = 0; i < text.size(); ++i) {
        // Each character is probed in the next column, and the check stops at the first cell that
        // differs.
        const int at = column + static_cast<int>(i);
        const std::string mismatch = probe->mismatch(*view, row, at, text[i], role);
        if (!mismatch.empty())
            return ::testing::AssertionFailure() << "row " << row << ", column " << at << " does not show '"
                                                 << text[i] << "' in its role: " << mismatch;
    }
    return ::testing::AssertionSuccess();
}

ListBrowser::ListBrowser(const std::string& list, CAlias& alias)
{
    // Unlike BrowserFixture it sets no font and no cell-based size; the frame is a fixed 500 by
    // 400 pixels.
    view = new CBrowser(list.c_str(), &alias, 51, &frame, &frame, nullptr);
    frame.setClient(view);
    frame.sizeTo(ISize(500, 400));
    frame.show();
    // The same bounded wait for the indexer as in finishIndexing.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!view->Navigator()->Reader().Finished() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    DialogDriver::processEvents();
    DialogDriver::processEvents();
}

ListBrowser::~ListBrowser()
{
    frame.destroy();
    DialogDriver::processEvents();
}
