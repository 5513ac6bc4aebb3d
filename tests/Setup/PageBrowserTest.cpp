#include "SetupFixture.h"

#include "DialogDriver.h"
#include "IPresSpaceHandle.h"
#include "PageBrowser.h"
#include "WindowMessages.h"

#include <QComboBox>
#include <QSpinBox>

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
    for (int i = 1; i < faces->count(); ++i)
        EXPECT_NE(faces->itemText(i), faces->itemText(i - 1));

    const std::vector<IFontMetrics> vio = IPresSpaceHandle::queryFonts(IFont::systemVio);
    ASSERT_FALSE(vio.empty());
    const IString offered = IString::format("%ldx%ld", vio.back().emHeight, vio.back().maxCharIncrement);
    QComboBox* sizes = box(fontSizeBox);
    ASSERT_EQ(sizes->count(), static_cast<int>(vio.size()));
    EXPECT_EQ(sizes->itemText(sizes->count() - 1).toStdString(), std::string(offered));

    // Picking a face keeps a size it offers and takes its first size otherwise.
    sizes->setEditText(QString::fromLatin1(static_cast<const char*>(offered)));
    DialogDriver::selectItem(browser(), fontNameBox, 0);
    EXPECT_EQ(sizes->currentText().toStdString(), std::string(offered));
    sizes->setEditText("99x99");
    faces->setCurrentIndex(-1);
    DialogDriver::selectItem(browser(), fontNameBox, 0);
    EXPECT_EQ(sizes->currentText(), sizes->itemText(0));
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
        driver.answerDialog([&](IFrameWindow& dialog) {
            shown = dialog.id();
            DialogDriver::press(dialog, colorsDefaultButton);
            DialogDriver::press(dialog, answer);
        });
        DialogDriver::press(browser(), colorsButton);
        EXPECT_EQ(shown, 45u);
        const bool isCustom = config.BrowserColors().TextColor() == custom.TextColor();
        EXPECT_EQ(isCustom, answer == DID_CANCEL) << answer;
    }
    DialogDriver::command(browser(), DID_CANCEL);
    EXPECT_FALSE(config.BrowserColors().TextColor() == custom.TextColor());
    EXPECT_TRUE(browser().isValid());
}

}  // namespace
