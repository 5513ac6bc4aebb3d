#pragma once
// A browser view on a real list in a shown frame with the frame's scroll bars,
// sized to a given number of character rows and columns, and the checks the
// view tests make on what it painted.

#include "Browser.h"

#include "Alias.h"
#include "IFrameWindow.h"
#include "IHandler.h"
#include "TempDir.h"
#include "TemporaryOutbound.h"
#include "TextWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The messages the view sends its frame.
class FrameMessages : public IHandler {
public:
    struct Message {
        unsigned long id;
        unsigned long parameter1;
        unsigned long parameter2;
        std::string text;  // a sent area title
    };

    explicit FrameMessages(IWindow& frame) { handleEventsFor(&frame); }

    std::vector<Message> messages;
    // The value of the last status message of a kind; -1 when none came.
    long lastStatus(int kind) const;
    std::string lastAreaTitle() const;

protected:
    bool dispatchHandlerEvent(IEvent& event) override;
};

// Colours with a background of their own per role, so that a cell tells its role.
CBrowserColors DistinctColors();

// Draws one character in given colours in a window of the view's font, so a
// cell of the view can be compared pixel by pixel with what it should show.
class CellProbe {
public:
    explicit CellProbe(const IFont& font);
    ~CellProbe();
    // Empty when the view's cell holds the character in the colours of the
    // role, else the first pixel that differs.
    std::string mismatch(const CTextWindow& view, int row, int column, char c, const CBrowserColors::Pair& role);

private:
    IFrameWindow m_frame{2};
    CTextWindow* m_window;
};

// A browser view on a list for an alias, indexed to its end, in a plain frame
// that records the view's messages. The frame goes with it and takes the view
// along, which saves the view's bookmarks.
class ListBrowser {
public:
    ListBrowser(const std::string& list, CAlias& alias);
    ~ListBrowser();

    IFrameWindow frame{1, IWindow::desktopWindow(), nullptr, IRectangle(), IFrameWindow::defaultStyle()};
    FrameMessages messages{frame};
    CBrowser* view = nullptr;
};

class BrowserFixture {
public:
    // A view on the list content, rows by columns of full cells, indexed and
    // showing its first page.
    BrowserFixture(const std::string& content, int rows, int columns, bool waitForFirstPage = true);
    ~BrowserFixture();

    // Resizes the view to rows by columns of full cells.
    void resize(int rows, int columns);
    // Delivers posted messages until the indexer has ended and its messages arrived.
    void finishIndexing();

    // The characters and role expected from a screen column on.
    ::testing::AssertionResult showsAt(int row, int column, const std::string& text,
                                       const CBrowserColors::Pair& role);

    TempDir dir;
    CAlias alias;
    IFrameWindow frame;
    FrameMessages frameMessages{frame};
    CBrowser* view = nullptr;
    std::unique_ptr<CellProbe> probe;
};
