/*
 * Drives IContainerControl through the Qt tree view that shows it. The fixture puts a container
 * into a frame with two columns bound to Row's name and number fields and shows the details view
 * with titles. A CommandLog on the frame catches commands that reach it. Tests add Row records and
 * act through the container's calls or by sending Qt events to the view and its viewport. They
 * then check the model's data, the view's geometry, and what a Reports handler recorded as short
 * strings.
 */
#include "CommandLog.h"
#include "DialogDriver.h"
#include "MouseClick.h"
#include "TempDir.h"

#include "ICnrDropHandler.h"
#include "ICnrHandler.h"
#include "ICnrMenuHandler.h"
#include "IContainerColumn.h"
#include "IContainerControl.h"
#include "IContainerObject.h"
#include "IFrameWindow.h"
#include "IPopUpMenu.h"
#include "IResourceLibrary.h"

#include "CodePage437.h"
#include "IException.h"
#include "IFont.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class Row : public IContainerObject {
public:
    // When deleted is given, the destructor sets it, so a test can tell whether the container
    // deleted the record.
    Row(const char* name, const char* number, bool* deleted = nullptr) : name(name), number(number), m_deleted(deleted) {}
    ~Row() override
    {
        if (m_deleted)
            *m_deleted = true;
    }
    IString name;
    IString number;

private:
    bool* m_deleted;
};

// Records what the container reports.
class Reports : public ICnrHandler, public ICnrMenuHandler, public ICnrDropHandler {
public:
    std::vector<std::string> seen;

    // Each handler base registers on its own, so all three are attached to the same window.
    void attach(IWindow* window)
    {
        ICnrHandler::handleEventsFor(window);
        ICnrMenuHandler::handleEventsFor(window);
        ICnrDropHandler::handleEventsFor(window);
    }

protected:
    // Offers the event to each base in turn; the first that handles it stops the chain.
    bool dispatchHandlerEvent(IEvent& event) override
    {
        return ICnrHandler::dispatchHandlerEvent(event) || ICnrMenuHandler::dispatchHandlerEvent(event) ||
               ICnrDropHandler::dispatchHandlerEvent(event);
    }
    bool cursoredChanged(ICnrEvent& event) override
    {
        // "+" marks the record gaining the cursor, "-" the one losing it.
        seen.push_back((event.gainedCursor() ? "+" : "-") + name(event));
        return true;
    }
    bool enter(ICnrEvent& event) override
    {
        seen.push_back("enter " + name(event));
        return true;
    }
    bool help(ICnrEvent& event) override
    {
        seen.push_back("help " + name(event));
        return true;
    }
    bool makePopUpMenu(ICnrEvent& event) override
    {
        seen.push_back("menu " + name(event));
        return true;
    }
    bool filesDropped(ICnrEvent& event) override
    {
        for (const IString& file : event.fileNames())
            seen.push_back("drop " + std::string(file));
        return true;
    }

private:
    // event.object() is null when no record is involved, such as a menu request below the rows;
    // that is recorded as "none".
    static std::string name(const ICnrEvent& event)
    {
        auto* row = static_cast<Row*>(event.object());
        return row ? std::string(row->name) : std::string("none");
    }
};

class ContainerControlTest : public testing::Test {
protected:
    ContainerControlTest() : frame(1, IWindow::desktopWindow(), nullptr, IRectangle(0, 0, 400, 300))
    {
        container = new IContainerControl(0x8008, &frame, &frame);
        container->setAutoDeleteObject();
        frame.setClient(container);
        // The ownership test relies on this: records still in the container at close are deleted
        // with it.
        container->setDeleteObjectsOnClose().setDeleteColumnsOnClose();
        // Each column reads its text through a pointer to a Row member; the heap-allocated columns
        // go with the container under the delete-on-close setting.
        container->addColumn(&(new IContainerColumn(&Row::name))->setHeadingText("Name"));
        container->addColumn(&(new IContainerColumn(&Row::number))->setHeadingText("Nummer"));
        container->showDetailsView().showDetailsViewTitles();
        frame.show();
        // Commands reaching the frame are logged, so the pop-up menu test sees those the container
        // passes on.
        commands.handleEventsFor(&frame);
    }

    Row* add(const char* name, const char* number)
    {
        auto* row = new Row(name, number);
        container->addObject(row);
        return row;
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (IContainerObject* object : container->objects())
            result.emplace_back(static_cast<Row*>(object)->name);
        return result;
    }

    // The container's widget is used as a QTreeView, the widget the details view is checked
    // through.
    QTreeView* view() const { return static_cast<QTreeView*>(container->widget()); }
    // The centre of a row's first cell, in viewport coordinates, used as the point for clicks and
    // menu requests.
    QPoint rowCentre(int row) const { return view()->visualRect(view()->model()->index(row, 0)).center(); }

    IFrameWindow frame;
    IContainerControl* container;
    CommandLog commands;
};

TEST_F(ContainerControlTest, ShowsEachRecordAsARowOfItsColumnFields)
{
    Row* first = add("Nordlicht", "2:240/5301");
    add("Schatzkiste", "2:2426/1200");
    ASSERT_EQ(container->objectCount(), 2u);
    EXPECT_EQ(container->columnText(first, 1), "2:240/5301");
    EXPECT_EQ(view()->model()->headerData(0, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(view()->model()->data(view()->model()->index(1, 0)).toString(), "Schatzkiste");
    // A changed field shows in the model only after refresh.
    first->number = "2:240/5302";
    first->refresh();
    EXPECT_EQ(view()->model()->data(view()->model()->index(0, 1)).toString(), "2:240/5302");
    container->showDetailsViewTitles(false);
    EXPECT_FALSE(view()->header()->isVisibleTo(view()));
}

TEST_F(ContainerControlTest, SortKeepsEqualRecordsInOrderAndTheCursorOnItsRecord)
{
    add("b", "1");
    Row* cursor = add("a", "2");
    add("B", "3");
    add("A", "4");
    container->setCursor(cursor);
    // Expected a, A, b, B from the added order b, a, B, A: equal names keep their insertion order,
    // a before A and b before B.
    container->sort([](const IContainerObject& x, const IContainerObject& y) {
        return IString::compareIgnoringCase(static_cast<const Row&>(x).name, static_cast<const Row&>(y).name);
    });
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "A", "b", "B"}));
    EXPECT_EQ(container->cursoredObject(), cursor);
    EXPECT_TRUE(container->isSelected(cursor));
    // The cursor record moved to row 0, and the view's current row follows it.
    EXPECT_EQ(view()->currentIndex().row(), 0);
}

TEST_F(ContainerControlTest, CursorMovesReportTheRecordThatLostAndTheOneThatGained)
{
    Reports reports;
    reports.attach(container);
    Row* first = add("eins", "1");
    Row* second = add("zwei", "2");
    container->setCursor(first);
    container->setCursor(second);
    // The first cursor setting reports only a gain; the second reports the loss before the new
    // gain.
    EXPECT_EQ(reports.seen, (std::vector<std::string>{"+eins", "-eins", "+zwei"}));
    EXPECT_EQ(container->selectedObjects(), std::vector<IContainerObject*>{second});
}

TEST_F(ContainerControlTest, DoubleClickAndEnterOpenTheRecordAndHelpKeyAsksForHelp)
{
    Reports reports;
    reports.attach(container);
    add("eins", "1");
    Row* second = add("zwei", "2");
    click(view()->viewport(), rowCentre(1), true);
    container->setCursor(second);
    // Cleared after the click and cursor setting, so only the two key presses are checked.
    reports.seen.clear();
    for (int key : {Qt::Key_Return, Qt::Key_F1}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(view(), &press);
    }
    EXPECT_EQ(reports.seen, (std::vector<std::string>{"enter zwei", "help zwei"}));
}

TEST_F(ContainerControlTest, PopUpMenuRequestNamesTheRecordUnderThePointerOrNone)
{
    Reports reports;
    reports.attach(container);
    add("eins", "1");
    add("zwei", "2");
    QPoint onSecond = view()->viewport()->mapToGlobal(rowCentre(1));
    // Five pixels above the viewport's bottom, below both rows, so no record is under the pointer.
    QPoint below = view()->viewport()->mapToGlobal(QPoint(5, view()->viewport()->height() - 5));
    for (QPoint at : {onSecond, below}) {
        QContextMenuEvent request(QContextMenuEvent::Mouse, view()->viewport()->mapFromGlobal(at), at);
        QApplication::sendEvent(view()->viewport(), &request);
    }
    EXPECT_EQ(reports.seen, (std::vector<std::string>{"menu zwei", "menu none"}));
}

TEST_F(ContainerControlTest, InUseRecordsAreDrawnHatched)
{
    Row* row = add("eins", "1");
    add("zwei", "2");
    container->setInUse(row);
    EXPECT_TRUE(container->isInUse(row));
    QVariant background = view()->model()->data(view()->model()->index(0, 0), Qt::BackgroundRole);
    // The in-use row's background is a diagonal hatch; a row not in use has no background value at
    // all.
    EXPECT_EQ(background.value<QBrush>().style(), Qt::BDiagPattern);
    EXPECT_FALSE(view()->model()->data(view()->model()->index(1, 0), Qt::BackgroundRole).isValid());
    container->setInUse(row, false);
    EXPECT_FALSE(container->isInUse(row));
}

TEST_F(ContainerControlTest, DropsOnlyLocalRegularFiles)
{
    Reports reports;
    reports.attach(container);
    container->enableFileDrop();
    TempDir dir;
    dir.write("NORD.LST", "x");
    std::filesystem::create_directory(dir / "lists");
    struct Case {
        const char* reason;
        QList<QUrl> urls;
        bool accepted;
    } cases[] = {
        {"a local file", {QUrl::fromLocalFile(QString::fromStdString((dir / "NORD.LST").string()))}, true},
        {"a web address", {QUrl("http://example.invalid/NORD.LST")}, false},
        {"a directory", {QUrl::fromLocalFile(QString::fromStdString((dir / "lists").string()))}, false},
        {"a file that is not there", {QUrl::fromLocalFile(QString::fromStdString((dir / "GONE.LST").string()))}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        reports.seen.clear();
        QMimeData mime;
        mime.setUrls(c.urls);
        // The drag-enter event decides acceptance; the drop is sent in every case, but only an
        // accepted drop reports files.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view()->viewport(), &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view()->viewport(), &drop);
        std::vector<std::string> expected;
        if (c.accepted)
            expected.push_back("drop " + (dir / "NORD.LST").string());
        EXPECT_EQ(reports.seen, expected);
    }
}

TEST_F(ContainerControlTest, PopUpMenuCommandsThatTheContainerLeavesReachItsOwner)
{
    add("eins", "1");
    // Menu 13 has six items; its first sends command 101, which reaches the frame's log because
    // the container does not take it.
    IPopUpMenu menu(IResourceId(13), container);
    EXPECT_EQ(menu.numberOfItems(), 6u);
    menu.show(IPoint(10, 10));
    QMenu* shown = IPopUpMenu::shownMenu();
    ASSERT_NE(shown, nullptr);
    shown->actions().at(0)->trigger();
    ASSERT_EQ(commands.seen.size(), 1u);
    EXPECT_EQ(commands.seen[0].first, 101u);
    // A menu id missing from the resources throws IAccessError.
    EXPECT_THROW(IPopUpMenu missing(IResourceId(9999), container), IAccessError);
}

TEST_F(ContainerControlTest, RecordsGoWithTheContainerOnlyWhenItOwnsThem)
{
    bool ownedDeleted = false;
    bool removedDeleted = false;
    auto* owned = new Row("eins", "1", &ownedDeleted);
    auto* removed = new Row("zwei", "2", &removedDeleted);
    container->addObject(owned);
    container->addObject(removed);
    container->removeObject(removed);
    // After removal the record no longer names a container.
    EXPECT_EQ(removed->container(), nullptr);
    frame.destroy();
    // Pending events are processed before checking, so deletions carried out while they run are
    // counted.
    DialogDriver::processEvents();
    EXPECT_TRUE(ownedDeleted);
    EXPECT_FALSE(removedDeleted);
    // The removed record was not deleted with the frame, so the test frees it.
    delete removed;
}

// The details view fits each column to its widest text, so that no name is cut
// off: as the records come, change and go, and in the container's font.
TEST_F(ContainerControlTest, AColumnIsAsWideAsItsWidestText)
{
    // The width Qt's own item layout needs for a cell's text not to be cut.
    auto needed = [this](int row) {
        // Sets up the style option as the view would for its own items, so the delegate's size
        // hint matches real drawing.
        QStyleOptionViewItem option;
        option.initFrom(view());
        option.widget = view();
        option.font = view()->font();
        return view()->itemDelegate()->sizeHint(option, view()->model()->index(row, 0)).width();
    };
    auto fitsEveryRow = [&] {
        // Events are processed first so the column width is measured after the view has laid out
        // the changes.
        DialogDriver::processEvents();
        for (int row = 0; row < view()->model()->rowCount(); ++row)
            EXPECT_GE(view()->columnWidth(0), needed(row)) << "row " << row;
    };

    add("Nordlicht", "2:240/5301");
    Row* wide = add("Die Schatzkiste der Nordheide", "2:2448/1200");
    // Cp437 text with umlauts and box-drawing characters, whose widths differ from plain letters.
    add(Cp437("Größenwahn ╔══╗ über Äpfel"), "2:240/1");
    fitsEveryRow();

    wide->name = "Die Schatzkiste der Nordheide und der Elbmarsch";
    container->refresh(wide);
    fitsEveryRow();

    // Measured while the wide record is still in row 1, since afterwards it is gone.
    const int wideNeeds = needed(1);
    container->removeObject(wide);
    delete wide;
    fitsEveryRow();
    EXPECT_LT(view()->columnWidth(0), wideNeeds) << "the column narrows when its widest text goes";

    // needed reads the view's font, so after the change the widths are checked against the
    // 20-point font.
    container->setFont(IFont(IFont::helv, 20));
    fitsEveryRow();
}

TEST_F(ContainerControlTest, ScreenshotShowsTheCursorRowHighlightedAndTheInUseRowHatched)
{
    add("Nordlicht BBS", "2:240/5301");
    container->setInUse(add("Schatzkiste", "2:2426/1200"));
    container->setCursor(container->objectAt(0));
    QImage image = view()->viewport()->grab().toImage();
    QRect cursorRow = view()->visualRect(view()->model()->index(0, 1));
    QRect inUseRow = view()->visualRect(view()->model()->index(1, 1));
    // Right of the texts: the highlight is one colour, the hatching has two.
    auto coloursAlong = [&image](const QRect& row) {
        std::set<QRgb> colours;
        // Samples 36 pixels, from 40 to 5 left of the row's right edge, along its vertical centre,
        // past the text.
        for (int x = row.right() - 40; x < row.right() - 4; ++x)
            colours.insert(image.pixel(x, row.center().y()));
        return colours;
    };
    EXPECT_EQ(coloursAlong(cursorRow).size(), 1u);
    // The cursor row shows the palette's highlight colour, since setting the cursor also selects
    // the record.
    EXPECT_EQ(*coloursAlong(cursorRow).begin(), view()->palette().color(QPalette::Highlight).rgb());
    EXPECT_GE(coloursAlong(inUseRow).size(), 2u);
}

}  // namespace
