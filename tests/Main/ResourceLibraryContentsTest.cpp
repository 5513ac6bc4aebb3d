// The resource library VESK2 and the help library Vesk2.Hlp hold what the
// main program and the windows it opens load by number.

#include "IApplication.h"
#include "IFrameWindow.h"
#include "IHelpWindow.h"
#include "IMenuBar.h"
#include "IResourceLibrary.h"
#include "TextConversion.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

const IResourceLibrary& resources()
{
    return IApplication::current().userResourceLibrary();
}

// The ids of every dialog template of the library.
std::vector<unsigned long> DialogTemplates()
{
    // The templates' directory is found from the path of dialog 10, and every .ui file in it
    // counts, its base name read as the id.
    const QFileInfo known(ToQString(resources().path("dialog", 10)));
    std::vector<unsigned long> ids;
    // A base name that is not a number reads as 0 under QString::toULong.
    for (const QFileInfo& file : QDir(known.path()).entryInfoList({"*.ui"}, QDir::Files))
        ids.push_back(file.baseName().toULong());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The controls of a dialog that can take the keyboard.
std::vector<QWidget*> KeyboardControls(QWidget* dialog)
{
    std::vector<QWidget*> controls;
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        // Widgets that pass their focus to a proxy are left out, as are hidden and disabled ones,
        // so each F1 press goes to a control that can really hold the keyboard.
        if ((child->focusPolicy() & Qt::TabFocus) && !child->focusProxy() && child->isVisibleTo(dialog) &&
            child->isEnabled())
            controls.push_back(child);
    }
    return controls;
}

// The buttons of the tool bars of the main window and the browser.
constexpr unsigned long toolBarButtons[] = {500, 501, 503, 504, 506, 507, 510, 511, 512, 514, 515, 516, 518};

}  // namespace

TEST(ResourceLibraryContents, HoldsEveryStringTheWindowsShow)
{
    const unsigned long strings[] = {
        5004, 5005, 5006, 5007, 5009, 5010, 5011, 5012, 5013, 5014, 5015, 5016, 5017, 5018, 5023, 5024,
        5025, 5027, 5028, 5029, 5031, 5032, 5033, 5035, 5036, 5037, 5038, 5039, 5040, 5041, 5042, 5043,
        5044, 5046, 5047, 5048, 5050, 5051, 5052, 5054, 5055, 5068, 5069, 5070, 5072, 5073, 5074, 5076,
        5077, 5078, 5079, 5080, 5081, 5082, 5083, 5086, 5087, 5088, 5089, 5090, 5091, 5092, 5102, 5107,
        5108, 5109, 5110, 5111, 5112, 5113, 5114, 5120, 5121, 5122, 5123, 5124, 5126, 5127, 5128, 5140,
        5141, 5142, 5143, 5144, 5145, 5146, 5147, 5148, 5149, 5150, 5151,
    };
    // An empty string counts as missing from the library.
    for (unsigned long id : strings)
        EXPECT_NE(resources().loadString(id).length(), 0u) << "string " << id;
    // Fly-over help: a short text under the button's id, a long one under the id plus 1000.
    for (unsigned long id : toolBarButtons) {
        EXPECT_NE(resources().loadString(id).length(), 0u) << "short text " << id;
        EXPECT_NE(resources().loadString(id + 1000).length(), 0u) << "long text " << id + 1000;
    }
}

TEST(ResourceLibraryContents, HoldsTheBitmapsAndIcons)
{
    for (unsigned long id : toolBarButtons)
        EXPECT_TRUE(resources().loadBitmap(id).isValid()) << "bitmap " << id;
    for (unsigned long id : {101, 512})
        EXPECT_TRUE(resources().loadIcon(id).isValid()) << "icon " << id;
}

TEST(ResourceLibraryContents, MainFrameMenuAndKeysIssueTheMainWindowCommands)
{
    // The menu bar is built from the same id as the frame, and an exception from isItemEnabled
    // fails the check for that item.
    IFrameWindow frame(IResourceId(150), IWindow::desktopWindow(), nullptr);
    IMenuBar menu(IResourceId(150), &frame);
    for (unsigned long id : {101, 102, 103, 104, 105, 106, 108, 109, 123, 125, 126, 200, 901, 902, 903, 904, 905})
        EXPECT_NO_THROW(menu.isItemEnabled(id)) << "menu item " << id;

    std::map<QString, unsigned long> keys;
    for (QAction* action : frame.widget()->findChildren<QAction*>()) {
        // Keys are compared as an exact map, so a missing, extra or remapped shortcut fails; when
        // two actions share a shortcut, only the last id seen is kept.
        if (!action->shortcut().isEmpty())
            keys[action->shortcut().toString()] = action->property("id").toULongLong();
    }
    const std::map<QString, unsigned long> expected = {
        {"Ctrl+O", 101}, {"Ins", 102}, {"Ctrl+E", 103}, {"Del", 104},
        {"Ctrl+F", 106}, {"Ctrl+L", 108}, {"F3", 109},  {"Ctrl+S", 200},
    };
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(resources().hasFrame(153));
}

TEST(ResourceLibraryContents, HelpTableAndPanels)
{
    // The help library is opened by its file name to check that each expected panel exists in it.
    const IResourceLibrary help("Vesk2.Hlp");
    // Help table 156 maps main frame 150 to panel 11101 and frame 153 to panel 11100.
    EXPECT_EQ(resources().helpPanel(156, 150), 11101u);
    EXPECT_EQ(resources().helpPanel(156, 153), 11100u);
    const unsigned long panels[] = {10000, 10001, 10018, 10020, 10025, 10026, 10027, 10028, 10030, 10031, 10032,
                                    10035, 10036, 10040, 10049, 11000, 11001, 11100, 11101, 11102};
    for (unsigned long id : panels)
        EXPECT_TRUE(help.hasHelpPanel(id)) << "panel " << id;
}

// Each dialog's help is a panel of its own, numbered 10000 plus the dialog's
// id, which F1 shows from whichever of its controls has the keyboard.
TEST(ResourceLibraryContents, F1AnywhereInEachDialogTemplateShowsAPanelOfItsOwn)
{
    const IResourceLibrary library("Vesk2.Hlp");
    IFrameWindow owner(IResourceId(150), IWindow::desktopWindow(), nullptr);
    IHelpWindow help(IHelpWindow::Settings().setLibraries("Vesk2.Hlp").setHelpTable(IResourceId(156)), &owner);
    const std::vector<unsigned long> dialogs = DialogTemplates();
    // Guards against a directory lookup that finds few or no templates, which would let the loop
    // pass without testing anything.
    ASSERT_GE(dialogs.size(), 30u);
    for (unsigned long id : dialogs) {
        SCOPED_TRACE(testing::Message() << "dialog " << id);
        const unsigned long panel = resources().helpPanel(156, id);
        // For example, dialog 10 must map to panel 10010.
        EXPECT_EQ(panel, 10000 + id) << "the help table's panel";
        EXPECT_TRUE(library.hasHelpPanel(panel)) << "panel " << panel;

        // Each template is built as a dialog owned by the frame that the help window belongs to.
        IFrameWindow dialog(IResourceId(id), IWindow::desktopWindow(), &owner, IFrameWindow::dialogResource);
        dialog.show();
        std::vector<QWidget*> controls = KeyboardControls(dialog.widget());
        // The dialog itself is pressed too, for the case where none of its controls has the
        // keyboard.
        controls.push_back(dialog.widget());
        for (QWidget* control : controls) {
            // Hiding first makes each press show the panel anew, so a panel left over from the
            // previous control cannot pass.
            help.hide();
            QTest::keyClick(control, Qt::Key_F1);
            EXPECT_EQ(help.shownPanel(), panel) << "F1 in " << control->metaObject()->className() << " "
                                                << control->property("id").toULongLong();
        }
    }
}
