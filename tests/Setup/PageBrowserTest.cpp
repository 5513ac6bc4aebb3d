/*
 * Exercises the browser page of the setup dialog: reader priority, font face and size, the task
 * list box, the new-file pattern and the colours dialog. Most cases set the configuration, open
 * the page, change controls and call ReadData to see what is stored. Two cases send real key
 * presses to a shown dialog to check how focus and picking affect the size list. The font cases
 * rely on the fonts IPresSpaceHandle::queryFonts reports on the running system.
 */
#include "SetupFixture.h"

#include "DialogDriver.h"
#include "IPresSpaceHandle.h"
#include "PageBrowser.h"
#include "WindowMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

namespace {

constexpr unsigned long prioClassBox = 311;
constexpr unsigned long prioLevelSpin = 312;
constexpr unsigned long fontNameBox = 325;
constexpr unsigned long fontSizeBox = 336;
constexpr unsigned long taskListBox = 371;
constexpr unsigned long newFilePatternField = 363;
constexpr unsigned long colorsButton = 357;
constexpr unsigned long colorsDefaultButton = 356;

class PageBrowserTest : public SetupFixture {
protected:
    CSetupPage& browser() const { return page(browserPage); }
    QComboBox* box(unsigned long id) const { return qobject_cast<QComboBox*>(DialogDriver::control(browser(), id)); }
    QSpinBox* level() const { return qobject_cast<QSpinBox*>(DialogDriver::control(browser(), prioLevelSpin)); }
};

TEST_F(PageBrowserTest, TheReaderPriorityIsShownAndStoredByItsRow)
{
    struct Case {
        int32_t prioClass;
        int32_t level;
        const char* shown;
    };
    // A class of 0 shows an empty box, and ReadData still stores 0 back rather than any row's
    // class.
    for (const Case& c : {Case{2, 31, "regular"}, Case{4, -31, "foreground server"}, Case{0, 0, ""}}) {
        config.SetReaderPrioClass(c.prioClass).SetReaderPrioLevel(c.level);
        open();
        EXPECT_EQ(box(prioClassBox)->currentText(), c.shown) << c.prioClass;
        EXPECT_EQ(level()->value(), c.level);
        browser().ReadData();
        EXPECT_EQ(config.ReaderPrioClass(), c.prioClass) << "kept while the box shows no other";
        EXPECT_EQ(config.ReaderPrioLevel(), c.level);
        close();
    }
    open();
    // Row 2 of the box stores class 1, together with the level from the spin button.
    DialogDriver::selectItem(browser(), prioClassBox, 2);
    level()->setValue(-5);
    browser().ReadData();
    EXPECT_EQ(config.ReaderPrioClass(), 1);
    EXPECT_EQ(config.ReaderPrioLevel(), -5);
}

TEST_F(PageBrowserTest, TheFontSizeIsHeightByWidth)
{
    config.SetBrowserFont("System VIO").SetBrowserFontSize(ISize(7, 15));
    open();
    EXPECT_EQ(box(fontNameBox)->currentText(), "System VIO");
    EXPECT_EQ(box(fontSizeBox)->currentText(), "15x7");
    struct Case {
        const char* text;
        ISize stored;
    };
    // Size text reads height x width. "15x7" becomes ISize(7, 15); a lone number sets only the
    // height and "x8" only the width, with the other part 0.
    for (const Case& c : {Case{"15x7", ISize(7, 15)}, Case{"12", ISize(0, 12)}, Case{"x8", ISize(8, 0)},
                          Case{"20x10", ISize(10, 20)}}) {
        box(fontSizeBox)->setEditText(c.text);
        browser().ReadData();
        EXPECT_EQ(config.BrowserFontSize(), c.stored) << c.text;
    }
    box(fontNameBox)->setEditText("Kein Font");
    browser().ReadData();
    EXPECT_STREQ(config.BrowserFont(), "Kein Font") << "a typed face is stored as typed";
}

TEST_F(PageBrowserTest, FacesAreListedOnceAndAFaceListsItsSizes)
{
    const std::vector<IFontMetrics> fonts = IPresSpaceHandle::queryFonts();
    ASSERT_FALSE(fonts.empty());
    open();
    QComboBox* faces = box(fontNameBox);
    ASSERT_GE(faces->count(), 1);
    EXPECT_EQ(faces->itemText(0), IFont::systemVio);
    // Only neighbours are compared, so this catches a face listed twice in a row.
    for (int i = 1; i < faces->count(); ++i)
        EXPECT_NE(faces->itemText(i), faces->itemText(i - 1));

    const std::vector<IFontMetrics> vio = IPresSpaceHandle::queryFonts(IFont::systemVio);
    ASSERT_FALSE(vio.empty());
    // Each size entry is the face's em height by its widest character increment, one entry per
    // font the system reports for that face.
    const IString offered = IString::format("%ldx%ld", vio.back().emHeight, vio.back().maxCharIncrement);
    QComboBox* sizes = box(fontSizeBox);
    ASSERT_EQ(sizes->count(), static_cast<int>(vio.size()));
    EXPECT_EQ(sizes->itemText(sizes->count() - 1).toStdString(), std::string(offered));

    // Picking a face keeps a size it offers and takes its first size otherwise.
    sizes->setEditText(QString::fromLatin1(static_cast<const char*>(offered)));
    DialogDriver::selectItem(browser(), fontNameBox, 0);
    EXPECT_EQ(sizes->currentText().toStdString(), std::string(offered));
    sizes->setEditText("99x99");
    // Clearing the current index makes picking row 0 again a real change. The size list is then
    // rebuilt, and 99x99, which is not offered, gives way to the first size.
    faces->setCurrentIndex(-1);
    DialogDriver::selectItem(browser(), fontNameBox, 0);
    EXPECT_EQ(sizes->currentText(), sizes->itemText(0));
}

// The face field is one the user passes through with Tab on the way to the
// size: only a face picked in the list may change the size, never a face
// that merely stands in the field, typed or stored.
TEST_F(PageBrowserTest, LeavingTheFaceFieldKeepsTheSize)
{
    const std::vector<IFontMetrics> vio = IPresSpaceHandle::queryFonts(IFont::systemVio);
    ASSERT_FALSE(vio.empty());
    for (const IFontMetrics& font : vio)
        ASSERT_FALSE(font.emHeight == 15 && font.maxCharIncrement == 7) << "the stored size must be one the face lacks";
    struct Case {
        const char* typed;  // nullptr: the stored face is left as it stands
        const char* why;
    };
    for (const Case& c : {Case{nullptr, "the stored face passed with Tab"},
                          Case{IFont::systemVio, "the same face typed again"}}) {
        config.SetBrowserFont(IFont::systemVio).SetBrowserFontSize(ISize(7, 15));
        CSetupDlg& dialog = open();
        dialog.show();
        QApplication::setActiveWindow(dialog.widget());
        // Each Alt+PageDown moves one page on, so browserPage presses from the first page reach
        // the browser page.
        for (int page = 0; page < static_cast<int>(browserPage); ++page)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::AltModifier);
        QComboBox* faces = box(fontNameBox);
        ASSERT_TRUE(faces->isVisible());
        faces->lineEdit()->setFocus();
        DialogDriver::processEvents();
        if (c.typed) {
            QTest::keyClick(faces->lineEdit(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(faces->lineEdit(), c.typed);
        }
        QTest::keyClick(faces->lineEdit(), Qt::Key_Tab);
        DialogDriver::processEvents();
        // Tab must really leave the field; otherwise the size check below would run while the face
        // field still had focus.
        EXPECT_FALSE(faces->lineEdit()->hasFocus()) << c.why;
        EXPECT_EQ(box(fontSizeBox)->currentText().toStdString(), "15x7") << c.why;
        close();
        // readBack shows what closing the dialog stored: face and size both unchanged.
        const auto stored = readBack();
        EXPECT_STREQ(stored->BrowserFont(), IFont::systemVio) << c.why;
        EXPECT_EQ(stored->BrowserFontSize(), ISize(7, 15)) << c.why;
    }
}

TEST_F(PageBrowserTest, AFacePickedWithTheKeysListsItsSizes)
{
    config.SetBrowserFont("Kein Font").SetBrowserFontSize(ISize(99, 99));
    CSetupDlg& dialog = open();
    dialog.show();
    QApplication::setActiveWindow(dialog.widget());
    QComboBox* faces = box(fontNameBox);
    QComboBox* sizes = box(fontSizeBox);
    // The stored face is unknown, so the size list starts empty. Down in the face field picks row
    // 0, which must fill the list.
    EXPECT_EQ(sizes->count(), 0) << "a face the system lacks has no sizes";
    faces->lineEdit()->setFocus();
    QTest::keyClick(faces->lineEdit(), Qt::Key_Down);
    ASSERT_EQ(faces->currentText(), faces->itemText(0));
    ASSERT_GT(sizes->count(), 0);
    EXPECT_EQ(sizes->currentText(), sizes->itemText(0)) << "the face lacks 99x99";
}

TEST_F(PageBrowserTest, TaskListBitAndNewFilePattern)
{
    config.SetFlags(0x1F).SetNewFilePattern("^NEU");
    open();
    EXPECT_TRUE(DialogDriver::isChecked(browser(), taskListBox));
    EXPECT_EQ(DialogDriver::text(browser(), newFilePatternField), "^NEU");
    DialogDriver::setChecked(browser(), taskListBox, false);
    DialogDriver::setText(browser(), newFilePatternField, "[0-9]+ neu(");
    browser().ReadData();
    // Clearing the box takes only bit 0x10 out of 0x1F; the other flags stay.
    EXPECT_EQ(config.Flags(), 0x0Fu);
    EXPECT_STREQ(config.NewFilePattern(), "[0-9]+ neu(") << "not checked as an expression";
}

TEST_F(PageBrowserTest, ConfirmedColoursGoToTheSettingsAtOnceAndStay)
{
    CBrowserColors custom;
    custom.SetTextColor(IColor::blue, IColor::yellow);
    config.SetBrowserColors(custom);
    open();
    for (unsigned long answer : {DID_CANCEL, DID_OK}) {
        DialogDriver driver;
        unsigned long shown = 0;
        // The colours dialog is first reset to its defaults, then closed with cancel or ok.
        driver.answerDialog([&](IFrameWindow& dialog) {
            shown = dialog.id();
            DialogDriver::press(dialog, colorsDefaultButton);
            DialogDriver::press(dialog, answer);
        });
        DialogDriver::press(browser(), colorsButton);
        EXPECT_EQ(shown, 45u);
        const bool isCustom = config.BrowserColors().TextColor() == custom.TextColor();
        // Cancel keeps the custom text colour, while ok replaces it in the settings before the
        // setup dialog is closed.
        EXPECT_EQ(isCustom, answer == DID_CANCEL) << answer;
    }
    // Cancelling the setup page afterwards does not bring the custom colours back, and the page
    // stays valid.
    DialogDriver::command(browser(), DID_CANCEL);
    EXPECT_FALSE(config.BrowserColors().TextColor() == custom.TextColor());
    EXPECT_TRUE(browser().isValid());
}

}  // namespace
