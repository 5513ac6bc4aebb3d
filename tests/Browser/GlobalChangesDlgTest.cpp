// The bulk-change dialog on real widgets over a real request map: the list of
// names, which items a change reaches, empty fields that clear, the check
// boxes that choose what changes, and Cancel.

#include "DialogDriver.h"

#include "Config.h"
#include "GlobalChangesDlg.h"
#include "WindowMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Dlg = CGlobalChangesDlg;
using RequestMap = ISortedMap<CRequestItem, IString>;

std::string Str(const IString& s)
{
    // The length is passed, so the copy holds exactly the IString's bytes, and an empty value
    // stays empty.
    return std::string(static_cast<const char*>(s), s.length());
}

// "name password area" of every item, in the map's order.
std::vector<std::string> Dump(const RequestMap& requests)
{
    // Empty values show as adjacent spaces: an item with neither password nor area dumps as
    // "BRAVO.ZIP  ".
    std::vector<std::string> items;
    RequestMap::Cursor cursor(requests);
    forCursor(cursor) {
        const CRequestItem& item = cursor.element();
        items.push_back(Str(item.FileName()) + " " + Str(item.Password()) + " " + Str(item.TicArea()));
    }
    return items;
}

// The items are added out of order, so the map's sorted order ALPHA, BRAVO, CHARLIE differs from
// the add order; each item starts with OLDPW and OLDAREA.
RequestMap ThreeRequests()
{
    RequestMap requests;
    for (const char* name : {"CHARLIE.ZIP", "ALPHA.ZIP", "BRAVO.ZIP"}) {
        CRequestItem item;
        item.SetFileName(name).SetPassword("OLDPW").SetTicArea("OLDAREA");
        requests.add(item);
    }
    return requests;
}

class GlobalChangesDlgTest : public testing::Test {
protected:
    // The global config is saved here and restored in the destructor, so replacing its tic areas
    // with two known ones does not reach other tests.
    GlobalChangesDlgTest() : m_saved(config)
    {
        config.TicArea().removeAll();
        // The combo lists AGNFILES's description first and NODEDIFF's second, so a picked index of
        // 1 sets NODEDIFF.
        config.TicArea().add(CTicArea("NODEDIFF", "Nodelist differences"));
        config.TicArea().add(CTicArea("AGNFILES", "German net files"));
    }
    ~GlobalChangesDlgTest() override { config = m_saved; }

    // Queues one answer, then shows the dialog modally. The answer activates the shown window,
    // makes it Qt's active window and processes events before act runs. Afterwards, an unexpected
    // dialog or an unused answer fails the test. The returned result is 1 after OK and 2 after
    // Cancel.
    static unsigned long run(RequestMap& requests, const std::function<void(IFrameWindow&)>& act)
    {
        Dlg dialog(&requests, nullptr);
        DialogDriver driver;
        driver.answerDialog([act](IFrameWindow& shown) {
            shown.activate();
            QApplication::setActiveWindow(shown.widget());
            DialogDriver::processEvents();
            act(shown);
        });
        const unsigned long result = dialog.showModally();
        EXPECT_EQ(driver.unexpected() + driver.pendingAnswers(), 0u);
        return result;
    }

private:
    CConfig m_saved;
};

}  // namespace

TEST_F(GlobalChangesDlgTest, ListsTheNamesInTheMapsOrderWithBothChangesTicked)
{
    RequestMap requests = ThreeRequests();
    Dlg dialog(&requests, nullptr);
    EXPECT_EQ(dialog.id(), Dlg::dialogId);
    dialog.show();
    dialog.activate();
    QApplication::setActiveWindow(dialog.widget());
    DialogDriver::processEvents();
    auto* list = qobject_cast<QListWidget*>(DialogDriver::control(dialog, Dlg::listId));
    ASSERT_NE(list, nullptr);
    // Rows 0 and 2 are selected before the optional screenshot; without VESK_SCREENSHOT_DIR no
    // image is saved.
    list->item(0)->setSelected(true);
    list->item(2)->setSelected(true);
    if (const char* dir = std::getenv("VESK_SCREENSHOT_DIR"))
        dialog.widget()->grab().save(QString("%1/global-changes-dialog.png").arg(dir));

    std::vector<std::string> names;
    for (int row = 0; row < list->count(); ++row)
        names.push_back(list->item(row)->text().toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"ALPHA.ZIP", "BRAVO.ZIP", "CHARLIE.ZIP"}));
    EXPECT_TRUE(DialogDriver::isChecked(dialog, Dlg::setPasswordId));
    EXPECT_TRUE(DialogDriver::isChecked(dialog, Dlg::setTicAreaId));
    auto* password = qobject_cast<QLineEdit*>(DialogDriver::control(dialog, Dlg::passwordId));
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // Keyboard focus starts in the password field.
    EXPECT_EQ(dialog.widget()->focusWidget(), password);
    auto* combo = qobject_cast<QComboBox*>(DialogDriver::control(dialog, Dlg::ticAreaId));
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "German net files");
}

TEST_F(GlobalChangesDlgTest, ChangesReachTheSelectedItemsOnly)
{
    struct Case {
        const char* why;
        std::vector<int> selected;
        bool setPassword;
        bool setTicArea;
        const char* password;
        int pickedArea;  // -1: type ticArea
        const char* ticArea;
        unsigned long button;
        unsigned long result;
        std::vector<std::string> expected;
    };
    // Trace of the first row: selected rows 0 and 2 are ALPHA and CHARLIE in map order, and they
    // get NEWPW and NODEDIFF while BRAVO keeps its old values. The typed " MYAREA " is stored with
    // its spaces. Cancel gives result 2 and leaves every item as it was.
    const Case cases[] = {
        {"both changes on two items", {0, 2}, true, true, "NEWPW", 1, "", DID_OK, 1,
         {"ALPHA.ZIP NEWPW NODEDIFF", "BRAVO.ZIP OLDPW OLDAREA", "CHARLIE.ZIP NEWPW NODEDIFF"}},
        {"empty fields clear both values", {1}, true, true, "", -1, "", DID_OK, 1,
         {"ALPHA.ZIP OLDPW OLDAREA", "BRAVO.ZIP  ", "CHARLIE.ZIP OLDPW OLDAREA"}},
        {"the password only", {0, 1, 2}, true, false, "PW", 0, "", DID_OK, 1,
         {"ALPHA.ZIP PW OLDAREA", "BRAVO.ZIP PW OLDAREA", "CHARLIE.ZIP PW OLDAREA"}},
        {"the area only, typed, kept as typed", {2}, false, true, "PW", -1, " MYAREA ", DID_OK, 1,
         {"ALPHA.ZIP OLDPW OLDAREA", "BRAVO.ZIP OLDPW OLDAREA", "CHARLIE.ZIP OLDPW  MYAREA "}},
        {"neither box ticked changes nothing", {0, 1, 2}, false, false, "PW", 0, "", DID_OK, 1,
         {"ALPHA.ZIP OLDPW OLDAREA", "BRAVO.ZIP OLDPW OLDAREA", "CHARLIE.ZIP OLDPW OLDAREA"}},
        {"no item selected changes nothing", {}, true, true, "PW", 0, "", DID_OK, 1,
         {"ALPHA.ZIP OLDPW OLDAREA", "BRAVO.ZIP OLDPW OLDAREA", "CHARLIE.ZIP OLDPW OLDAREA"}},
        {"Cancel changes nothing", {0, 1, 2}, true, true, "PW", 0, "", DID_CANCEL, 2,
         {"ALPHA.ZIP OLDPW OLDAREA", "BRAVO.ZIP OLDPW OLDAREA", "CHARLIE.ZIP OLDPW OLDAREA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh map for every case, so no case sees another's changes.
        RequestMap requests = ThreeRequests();
        const unsigned long result = run(requests, [&c](IFrameWindow& dialog) {
            // Selections add up; the password-only row selects 0, 1 and 2, and all three items
            // change.
            for (int index : c.selected)
                DialogDriver::selectItem(dialog, Dlg::listId, index);
            // Both boxes and both fields are set in every case; a field with its box unticked
            // changes nothing, as the password-only and area-only rows show.
            DialogDriver::setChecked(dialog, Dlg::setPasswordId, c.setPassword);
            DialogDriver::setChecked(dialog, Dlg::setTicAreaId, c.setTicArea);
            DialogDriver::setText(dialog, Dlg::passwordId, c.password);
            if (c.pickedArea >= 0)
                DialogDriver::selectItem(dialog, Dlg::ticAreaId, c.pickedArea);
            else
                DialogDriver::setText(dialog, Dlg::ticAreaId, c.ticArea);
            DialogDriver::press(dialog, c.button);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Dump(requests), c.expected);
    }
}
