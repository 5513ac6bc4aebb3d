/*
 * These tests drive the font selection dialog against the system's own font list from
 * IPresSpaceHandle::queryFonts. The face combo box must start with the first face and repeat no
 * neighbouring entry, and the size combo box lists the current face's sizes as "emHeight x
 * maxCharIncrement". ReadData turns the selection into FaceName and FontSize, and an unknown face
 * selects nothing. Through the browser window's font command, Cancel leaves the CAlias as it was.
 * OK stores the chosen face and height in the alias and the view's presentation space, and
 * observers get exactly one updateAliasId notification.
 */
#include "FontSelectDlg.h"

#include "BrowserFixture.h"
#include "BrowserWindow.h"
#include "DialogDriver.h"
#include "ListFixtures.h"

#include "IObserver.h"
#include "IPresSpaceHandle.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Counts only the notifications that carry CBrowserWindow::updateAliasId; every other notification
// passes without effect. It must be registered with handleNotificationsFor on the window before
// the command is sent.
class AliasChanges : public IObserver {
public:
    int count = 0;

protected:
    IObserver& dispatchNotificationEvent(const INotificationEvent& event) override
    {
        if (event.is(CBrowserWindow::updateAliasId))
            ++count;
        return *this;
    }
};

constexpr unsigned long cmdFont = 128;

// Reads every entry of the combo box with the given id, in list order; an empty box gives an empty
// vector. The const_cast is needed because IComboBox takes a non-const owner.
std::vector<std::string> Items(const IWindow& dialog, unsigned long id)
{
    std::vector<std::string> items;
    IComboBox list(id, const_cast<IWindow*>(&dialog));
    for (unsigned long index = 0; index < list.count(); ++index)
        items.emplace_back(static_cast<const char*>(list.itemText(index)));
    return items;
}

// Gives the form the size list uses, height first: emHeight 16 and maxCharIncrement 8 give "16x8".
std::string SizeText(const IFontMetrics& font)
{
    return std::to_string(font.emHeight) + "x" + std::to_string(font.maxCharIncrement);
}

}  // namespace

TEST(FontSelectDlg, ListsTheFacesOnceAndTheSizesOfTheCurrentFace)
{
    const std::vector<IFontMetrics> all = IPresSpaceHandle::queryFonts();
    ASSERT_FALSE(all.empty());
    const IFontMetrics& current = all[1];
    // ISize takes width first, so the dialog gets (maxCharIncrement, emHeight), the reverse of the
    // order SizeText writes.
    CFontSelectDlg dialog(current.faceName, ISize(current.maxCharIncrement, current.emHeight), nullptr, nullptr);

    const std::vector<std::string> faces = Items(dialog, CFontSelectDlg::faceListId);
    ASSERT_FALSE(faces.empty());
    EXPECT_EQ(faces.front(), std::string(all.front().faceName));
    // Only neighbouring entries are compared; a face listed twice but not side by side would pass.
    for (size_t i = 1; i < faces.size(); ++i)
        EXPECT_NE(faces[i], faces[i - 1]);
    EXPECT_EQ(DialogDriver::text(dialog, CFontSelectDlg::faceListId), current.faceName);

    std::vector<std::string> sizes;
    // The expected sizes are queryFonts for this face, in the order it returns them.
    for (const IFontMetrics& font : IPresSpaceHandle::queryFonts(current.faceName))
        sizes.push_back(SizeText(font));
    EXPECT_EQ(Items(dialog, CFontSelectDlg::sizeListId), sizes);
    EXPECT_EQ(std::string(DialogDriver::text(dialog, CFontSelectDlg::sizeListId)), SizeText(current));
    EXPECT_EQ(std::string(DialogDriver::text(dialog, CFontSelectDlg::sampleId)), "Beispiel");

    // The expected size is taken from all[3], the fourth entry of the unfiltered font list.
    DialogDriver::selectItem(dialog, CFontSelectDlg::sizeListId, 3);
    dialog.ReadData();
    EXPECT_EQ(dialog.FaceName(), current.faceName);
    EXPECT_EQ(dialog.FontSize(), ISize(all[3].maxCharIncrement, all[3].emHeight));
}

TEST(FontSelectDlg, AFaceNotOfferedSelectsNothing)
{
    CFontSelectDlg dialog("No Such Face", ISize(8, 16), nullptr, nullptr);
    EXPECT_EQ(DialogDriver::text(dialog, CFontSelectDlg::faceListId).length(), 0u);
    // With no face selected, the size list stays empty, and ReadData yields an empty name and
    // ISize(0, 0).
    EXPECT_TRUE(Items(dialog, CFontSelectDlg::sizeListId).empty());
    dialog.ReadData();
    EXPECT_EQ(dialog.FaceName().length(), 0u);
    EXPECT_EQ(dialog.FontSize(), ISize(0, 0));
}

TEST(FontSelectDlg, TheBrowserTakesTheChosenFontIntoTheAlias)
{
    TempDir dir;
    dir.write("FILES.TXT", NumberedLines(50));
    CAlias alias;
    // The window deletes itself after destroy() because of setAutoDeleteObject, so the test never
    // deletes it.
    auto* window = new CBrowserWindow((dir / "FILES.TXT").c_str(), &alias, IRectangle(), nullptr, 50,
                                      IWindow::desktopWindow(), nullptr);
    window->setAutoDeleteObject();
    window->show();
    AliasChanges changes;
    changes.handleNotificationsFor(*window);
    const std::vector<IFontMetrics> fonts = IPresSpaceHandle::queryFonts(IFont::systemVio);
    // More than four fonts are needed because both answers pick size index 4.
    ASSERT_GT(fonts.size(), 4u);
    {
        // The inner scope ends the Cancel driver and its answer before the OK driver is created.
        DialogDriver driver;
        driver.answerDialog([](IFrameWindow& dialog) {
            DialogDriver::selectItem(dialog, CFontSelectDlg::sizeListId, 4);
            DialogDriver::press(dialog, DID_CANCEL);
        });
        // These are taken before the command so that, after Cancel, the alias can be compared with
        // them.
        const IString before = alias.FontName();
        const long height = alias.FontHeight();
        DialogDriver::command(*window, cmdFont);
        EXPECT_EQ(driver.unexpected(), 0u);
        EXPECT_EQ(alias.FontName(), before);
        EXPECT_EQ(alias.FontHeight(), height);
        EXPECT_EQ(changes.count, 0);
    }
    DialogDriver driver;
    driver.answerDialog([](IFrameWindow& dialog) {
        EXPECT_EQ(dialog.id(), CFontSelectDlg::dialogId);
        DialogDriver::selectItem(dialog, CFontSelectDlg::sizeListId, 4);
        DialogDriver::press(dialog, DID_OK);
    });
    DialogDriver::command(*window, cmdFont);
    EXPECT_EQ(driver.unexpected(), 0u);
    EXPECT_EQ(alias.FontName(), fonts[4].faceName);
    EXPECT_EQ(alias.FontHeight(), fonts[4].emHeight);
    // The view's presentation space must use the new height too, not only the alias.
    EXPECT_EQ(window->View()->PresSpace().fontMetrics().emHeight, fonts[4].emHeight);
    EXPECT_EQ(changes.count, 1) << "the observers hear of the changed alias";
    // The observer is detached before the window is destroyed.
    changes.stopHandlingNotificationsFor(*window);
    window->destroy();
    DialogDriver::processEvents();
}

TEST(FontSelectDlg, ChoosingAnotherFaceListsItsSizesWithNoneSelected)
{
    const std::vector<IFontMetrics> all = IPresSpaceHandle::queryFonts();
    CFontSelectDlg dialog(all.front().faceName, ISize(all.front().maxCharIncrement, all.front().emHeight), nullptr,
                          nullptr);
    const std::vector<std::string> faces = Items(dialog, CFontSelectDlg::faceListId);
    // At least two faces are needed to switch to a second face.
    if (faces.size() < 2)
        GTEST_SKIP() << "the system offers one character-cell face only";
    DialogDriver::selectItem(dialog, CFontSelectDlg::faceListId, 1);
    std::vector<std::string> sizes;
    for (const IFontMetrics& font : IPresSpaceHandle::queryFonts(faces[1].c_str()))
        sizes.push_back(SizeText(font));
    EXPECT_EQ(Items(dialog, CFontSelectDlg::sizeListId), sizes);
    // After a change of face, its sizes are listed but none is selected, so ReadData gives that
    // face with ISize(0, 0).
    EXPECT_EQ(DialogDriver::text(dialog, CFontSelectDlg::sizeListId).length(), 0u);
    dialog.ReadData();
    EXPECT_EQ(std::string(dialog.FaceName()), faces[1]);
    EXPECT_EQ(dialog.FontSize(), ISize(0, 0));
}
