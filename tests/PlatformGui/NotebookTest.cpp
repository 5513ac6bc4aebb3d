/*
 * Tests for INotebook, whose pages here are dialog frames loaded from the tests' resource library.
 * The fixture builds a frame with the notebook as its client, adds three pages, and keeps the
 * pages and their handles in matching order. The tests walk the pages through handles and check
 * that only the top page is current in the notebook's QStackedWidget. They also check that the
 * QListWidget of tabs and the top page follow each other, and that Alt+PageDown and Alt+PageUp
 * turn pages. Further tests cover tab sizing and show that OK and Cancel leave a page in place.
 * The Qt widgets are reached with findChild.
 */
#include "DialogDriver.h"
#include "IFrameWindow.h"
#include "INotebook.h"
#include "IResourceLibrary.h"
#include "WindowMessages.h"

#include "IException.h"

#include <QApplication>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr unsigned long samplerDialog = 900;
constexpr unsigned long samplerButton = 910;

// A frame holding a notebook of three pages, each a dialog of the tests' own
// resource library.
class NotebookTest : public testing::Test {
protected:
    // A function-local static loads the library once, on first use, and keeps it for the whole
    // run, so every fixture's pages share it.
    static const IResourceLibrary& library()
    {
        static const IResourceLibrary tests("GuiTests");
        return tests;
    }

    // Members are built in declaration order: the frame first, then the notebook, which names the
    // frame as parent and owner. The pages come later as children of the notebook.
    NotebookTest() : frame(1), notebook(24, &frame, &frame)
    {
        frame.setClient(&notebook);
        for (const char* tab : {"Eins", "Zwei", "Drei"}) {
            pages.push_back(std::make_unique<IFrameWindow>(IResourceId(samplerDialog, &library()), &notebook, &notebook,
                                                           IFrameWindow::dialogResource));
            // Each handle is pushed in the same order as its page, so handles[i] and pages[i]
            // describe the same page, which the tests rely on when indexing.
            handles.push_back(notebook.addLastPage(INotebook::PageSettings().setTabText(tab), pages.back().get()));
        }
    }

    // findChild returns the first matching descendant, or nullptr if there is none.
    QStackedWidget* stack() const { return notebook.widget()->findChild<QStackedWidget*>(); }
    QListWidget* tabs() const { return notebook.widget()->findChild<QListWidget*>(); }

    IFrameWindow frame;
    INotebook notebook;
    std::vector<std::unique_ptr<IFrameWindow>> pages;
    std::vector<IPageHandle> handles;
};

TEST_F(NotebookTest, KeepsItsPagesInOrderAndShowsOneAtATime)
{
    EXPECT_EQ(notebook.totalPages(), 3u);
    IPageHandle page = notebook.firstPage();
    for (size_t i = 0; i < handles.size(); ++i) {
        EXPECT_TRUE(page == handles[i]);
        EXPECT_EQ(notebook.window(page), pages[i].get());
        page = notebook.nextPage(page);
    }
    // After the last page, nextPage gives an invalid handle instead of wrapping around to the
    // first.
    EXPECT_FALSE(page.isValid());
    EXPECT_EQ(notebook.tabText(handles[1]), "Zwei");

    EXPECT_TRUE(notebook.topPage() == handles[0]);
    EXPECT_EQ(stack()->currentWidget(), pages[0]->widget());
    notebook.turnToPage(handles[2]);
    EXPECT_TRUE(notebook.topPage() == handles[2]);
    EXPECT_EQ(stack()->currentWidget(), pages[2]->widget());

    // A click on a tab turns to its page.
    tabs()->setCurrentRow(1);
    EXPECT_TRUE(notebook.topPage() == handles[1]);
    EXPECT_EQ(stack()->currentWidget(), pages[1]->widget());

    notebook.setTabText(handles[1], "Zweite Seite");
    EXPECT_EQ(tabs()->item(1)->text(), "Zweite Seite");
}

TEST_F(NotebookTest, AHandleItDoesNotKnowIsRefused)
{
    // A number the notebook never handed out and a default-constructed handle are both rejected
    // with IInvalidParameter.
    EXPECT_THROW(notebook.turnToPage(IPageHandle(4711)), IInvalidParameter);
    EXPECT_THROW(notebook.tabText(IPageHandle()), IInvalidParameter);
}

TEST_F(NotebookTest, AltPageDownAndUpTurnThePages)
{
    frame.show();
    QApplication::setActiveWindow(frame.widget());
    // Focus is placed on a control inside the first page, so the key press starts within a page
    // rather than at the notebook itself.
    QWidget* inside = DialogDriver::control(*pages[0], samplerButton);
    inside->setFocus();
    DialogDriver::processEvents();
    QTest::keyClick(inside, Qt::Key_PageDown, Qt::AltModifier);
    EXPECT_TRUE(notebook.topPage() == handles[1]);
    // After each turn the keys go to the new top page's widget. From the last page, a further
    // Alt+PageDown leaves that page on top.
    QTest::keyClick(stack()->currentWidget(), Qt::Key_PageDown, Qt::AltModifier);
    QTest::keyClick(stack()->currentWidget(), Qt::Key_PageDown, Qt::AltModifier);
    EXPECT_TRUE(notebook.topPage() == handles[2]) << "the last page stays on top";
    QTest::keyClick(stack()->currentWidget(), Qt::Key_PageUp, Qt::AltModifier);
    EXPECT_TRUE(notebook.topPage() == handles[1]);
}

TEST_F(NotebookTest, TabsTakeTheirSizeButNeverCutTheirText)
{
    notebook.setMajorTabSize(ISize(124, 30));
    EXPECT_EQ(tabs()->item(0)->sizeHint(), QSize(124, 30));
    notebook.setTabText(handles[0], "Ein sehr langer Reitertext, der nicht in 124 Punkte passt");
    // needed is the pixel width of the long text in the tab list's font. Every item's size hint
    // must exceed it, not just the one whose text changed.
    const int needed = tabs()->fontMetrics().horizontalAdvance(tabs()->item(0)->text());
    for (int i = 0; i < tabs()->count(); ++i)
        EXPECT_GT(tabs()->item(i)->sizeHint().width(), needed);
}

// OK and Cancel end a dialog of its own; on a page they would take the page
// out of its notebook, so there they end nothing.
TEST_F(NotebookTest, OkAndCancelThatNoHandlerTakesLeaveAPage)
{
    // Each command goes straight to the first page. Afterwards the page must still be valid,
    // remain the current widget and stay visible.
    for (unsigned long command : {DID_OK, DID_CANCEL}) {
        DialogDriver::command(*pages[0], command);
        EXPECT_TRUE(pages[0]->isValid()) << command;
        EXPECT_EQ(stack()->currentWidget(), pages[0]->widget());
        EXPECT_FALSE(pages[0]->widget()->isHidden()) << command;
    }
}

}  // namespace
