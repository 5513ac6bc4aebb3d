// A message box stands over the window it belongs to, also when that window
// is a dialog still being built: then over the window that opened the
// dialog, never in a corner of the screen. The keyboard goes on to where it
// belongs after the box.

#include "DesktopWait.h"
#include "ScreenPicture.h"
#include "X11Client.h"
#include "XKeyboard.h"

#include "AliasFixtures.h"
#include "MainWindowFixture.h"
#include "NodelistSettings.h"

#include "AliasContainer.h"
#include "AliasContainerObj.h"
#include "WindowData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr unsigned long lookupDialogId = 10;
constexpr unsigned long lookupAddressFieldId = 227;
constexpr qint64 settleMs = 300;

// The nodelist's index is there, the raw nodelist it points into cannot be
// read: the lookup dialog warns in a message box while it is being built.
class MessageBoxOwnerTest : public NodelistSettings, public MainWindowTest {
protected:
    void SetUp() override
    {
        writeNodelist({{"2:240/1", "Nordlicht BBS", "Kiel", "Hein Bloed", "49-431-1", "CM,XA"},
                       {"2:240/2", "Suedlicht BBS", "Kiel", "Hein Bloed", "49-431-2", "CM,XA"}});
        std::filesystem::remove(dir / "nodelist" / "NODELIST.214");
        std::filesystem::create_directory(dir / "nodelist" / "NODELIST.214");
        WriteAliasFile(m_program / "ALIAS.DAT",
                       {MakeAlias("Nordlicht BBS", "2:240/1"), MakeAlias("Suedlicht BBS", "2:240/2")});
        // Away from the screen's corners, where a misplaced box would stand.
        config.SetMainWindowRect(IRectangle(IPoint(450, 120), ISize(700, 450)));
        open();
        m_window->setFocus();
        ASSERT_TRUE(WaitForFrame(m_window->widget()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return list().IsLoaded() && list().CurrentRecord(); }));
    }

    CAliasContainer& list() const { return *static_cast<CAliasContainer*>(m_window->client()); }
    std::function<bool()> listHasFocus() const
    {
        return [this] { return XKeyboard::nothingModal() && XKeyboard::hasFocus(list().widget()); };
    }
};

QMessageBox* BoxInFront()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && QApplication::activeWindow() == box ? box : nullptr;
}

}  // namespace

TEST_F(MessageBoxOwnerTest, TheNodeLookupsWarningStandsOverTheMainWindowAndTheKeysGoOnToTheLookup)
{
    QWidget* main = m_window->widget();
    QPointer<QMessageBox> box;
    QRect boxFrame;
    XKeyboard keyboard;
    QElapsedTimer unchanged;
    keyboard.then("the alias list to have the focus", listHasFocus(), {"ctrl+l"})
        .act("the warning framed where the window manager leaves it",
             [&] {
                 // Framed as the X server has it (Qt may learn of the frame
                 // later); a window manager may place a window again once it
                 // has framed it.
                 box = BoxInFront();
                 const QRect frame = box ? DrawnFrameOf(box) : QRect();
                 if (!box || frame.height() <= box->height() || frame != boxFrame) {
                     boxFrame = frame;
                     unchanged.start();
                     return false;
                 }
                 return unchanged.elapsed() >= settleMs;
             },
             [] { SaveScreen("node-lookup-warning"); })
        .then("the warning with the focus", [] { return BoxInFront() != nullptr; }, {"Return"})
        .then("the lookup dialog with the focus in its address field",
              [main] {
                  QWidget* focus = QApplication::focusWidget();
                  return focus && WindowData::idOf(focus) == lookupAddressFieldId &&
                         WindowData::idOf(focus->window()) == lookupDialogId && focus->window() != main &&
                         QApplication::activeWindow() == focus->window();
              },
              {"Escape"});
    ASSERT_TRUE(keyboard.run()) << keyboard.failure();

    const QRect mainFrame = DrawnFrameOf(main);
    EXPECT_TRUE(mainFrame.contains(boxFrame.center()))
        << "the warning's frame " << boxFrame.x() << "," << boxFrame.y() << " " << boxFrame.width() << "x"
        << boxFrame.height() << " is not over the main window's " << mainFrame.x() << "," << mainFrame.y() << " "
        << mainFrame.width() << "x" << mainFrame.height();

    XKeyboard back;
    back.then("the alias list to have the focus back", listHasFocus(), {"Down"});
    ASSERT_TRUE(back.run()) << back.failure();
    EXPECT_TRUE(QTest::qWaitFor([this] { return list().CurrentRecord() == list().Record(1); }))
        << "the Down key did not reach the alias list";
}
