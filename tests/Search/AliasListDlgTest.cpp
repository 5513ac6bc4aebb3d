/*
 * Drives the alias selection dialog with no screen. Aliases builds a map from system names, giving
 * each alias a list name of the system plus ".LST". Choose shows the dialog modally and lets a
 * DialogDriver answer it by running a case's actions and then pressing one button. Systems reads
 * back what stays in the map, in position order. The cases check three things: the list shows the
 * map's order with nothing preselected, OK keeps just the selected aliases, and Cancel leaves the
 * map whole.
 */
#include "AliasListDlg.h"

#include "DialogDriver.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// These button ids are pressed through DialogDriver, and showModally returns the one pressed: 1
// for OK and 2 for Cancel, as the cases expect.
constexpr unsigned long okButton = 1;
constexpr unsigned long cancelButton = 2;
// Pressing this id selects every entry, as the "select all" case shows by keeping all five
// aliases.
constexpr unsigned long allButton = 370;

CAliasListDlg::AliasMap Aliases(const std::vector<const char*>& systems)
{
    CAliasListDlg::AliasMap aliases;
    for (const char* system : systems)
        aliases.add(CAlias().SetSystem(system).SetListName(IString(system) + ".LST"));
    return aliases;
}

// Map positions are 1-based, so the loop runs from 1 up to numberOfElements inclusive; an empty
// map gives an empty vector.
std::vector<std::string> Systems(const CAliasListDlg::AliasMap& aliases)
{
    std::vector<std::string> systems;
    for (unsigned long position = 1; position <= aliases.numberOfElements(); ++position)
        systems.emplace_back(aliases.elementAtPosition(position).System());
    return systems;
}

// Shows the dialog on aliases; act plays the user before the button is pressed.
unsigned long Choose(CAliasListDlg::AliasMap& aliases, const std::function<void(IFrameWindow&)>& act,
                     unsigned long button)
{
    CAliasListDlg dialog(nullptr, &aliases);
    // The dialog lives on the stack, so auto-delete is turned off; closing it must not free an
    // object that the stack frame owns.
    dialog.setAutoDeleteObject(false);
    DialogDriver driver;
    // The answer is registered before showModally, which blocks, and the driver runs it once the
    // dialog is shown; the chosen button is always pressed after act, ending the modal loop.
    driver.answerDialog([&](IFrameWindow& shown) {
        act(shown);
        DialogDriver::press(shown, button);
    });
    const unsigned long result = dialog.showModally();
    // No unexpected window and no unused answer together mean that exactly this dialog appeared
    // and was answered once.
    EXPECT_EQ(driver.unexpected(), 0u);
    EXPECT_EQ(driver.pendingAnswers(), 0u);
    return result;
}

const std::vector<const char*> five = {"Echo", "Alpha", "Delta", "Bravo", "Charlie"};

TEST(AliasListDlg, ListsTheSystemsInMapOrderWithNoneSelected)
{
    CAliasListDlg::AliasMap aliases = Aliases(five);
    Choose(aliases, [](IFrameWindow& dialog) {
        // A failed ASSERT here returns only from this lambda, and Choose still presses the button,
        // so the modal loop ends either way.
        auto* list = qobject_cast<QListWidget*>(DialogDriver::control(dialog, CAliasListDlg::listBoxId));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 5);
        // The list was built from Echo, Alpha, Delta, Bravo, Charlie but shows them
        // alphabetically, because the rows follow the map's order, not the order of adding.
        const char* expected[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(list->item(row)->text().toStdString(), expected[row]);
        EXPECT_TRUE(list->selectedItems().isEmpty());
    }, cancelButton);
}

TEST(AliasListDlg, OkKeepsExactlyTheSelectedAliases)
{
    // Each case gives the systems to build, the user's actions before OK, and the systems expected
    // to remain afterwards.
    struct Case {
        const char* name;
        std::vector<const char*> systems;
        std::function<void(IFrameWindow&)> act;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"none selected", five, [](IFrameWindow&) {}, {}},
        {"select all", five, [](IFrameWindow& d) { DialogDriver::press(d, allButton); },
         {"Alpha", "Bravo", "Charlie", "Delta", "Echo"}},
        {"second and fourth", five,
         [](IFrameWindow& d) {
             // Rows are 0-based in the sorted list, so rows 1 and 3 are Bravo and Delta; both are
             // kept, so a second selection adds to the first rather than replacing it.
             DialogDriver::selectItem(d, CAliasListDlg::listBoxId, 1);
             DialogDriver::selectItem(d, CAliasListDlg::listBoxId, 3);
         },
         {"Bravo", "Delta"}},
        {"first and last", five,
         [](IFrameWindow& d) {
             DialogDriver::selectItem(d, CAliasListDlg::listBoxId, 0);
             DialogDriver::selectItem(d, CAliasListDlg::listBoxId, 4);
         },
         {"Alpha", "Echo"}},
        {"empty map", {}, [](IFrameWindow&) {}, {}},
    };
    // Every case, the empty map included, expects OK to return 1.
    for (const Case& c : cases) {
        CAliasListDlg::AliasMap aliases = Aliases(c.systems);
        EXPECT_EQ(Choose(aliases, c.act, okButton), 1u) << c.name;
        EXPECT_EQ(Systems(aliases), c.kept) << c.name;
    }
}

TEST(AliasListDlg, CancelLeavesTheMapAsItWas)
{
    CAliasListDlg::AliasMap aliases = Aliases(five);
    // Charlie (row 2) is selected, but Cancel returns 2 and the map still holds all five aliases.
    EXPECT_EQ(Choose(aliases,
                     [](IFrameWindow& d) {
                         DialogDriver::selectItem(d, CAliasListDlg::listBoxId, 2);
                     },
                     cancelButton),
              2u);
    EXPECT_EQ(Systems(aliases), (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Delta", "Echo"}));
}

}  // namespace
