/*
 * Tests IFontDialog bound through Settings to an IFont. The dialog opens on that font, OK or Apply
 * writes the choice into the font, and Cancel leaves it as it is. answerFontDialog receives the
 * QFontDialog, changes the current font and presses a button. otherFamily looks for a scalable
 * family other than the one IFont::systemVio maps to. If there is none, it returns that same
 * family, which the first test takes as a reason to skip.
 */
#include "IFontDialog.h"

#include "FontDialogAnswer.h"
#include "IFrameWindow.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// A family that does not stand for "System VIO".
QString otherFamily()
{
    // fixed is the family Qt actually uses for systemVio, which is the family every other one is
    // compared against.
    QString fixed = IFont(IFont::systemVio).qFont().family();
    for (const QString& family : QFontDatabase::families()) {
        if (family != fixed && QFontDatabase::isScalable(family))
            return family;
    }
    // With no other scalable family, this returns fixed; callers detect that by comparing with it.
    return fixed;
}

}  // namespace

TEST(FontDialog, OkStoresTheChoiceAndCancelKeepsTheFont)
{
    QString family = otherFamily();
    if (family == IFont(IFont::systemVio).qFont().family())
        GTEST_SKIP() << "this machine has one font family only";
    struct Case {
        const char* reason;
        bool accept;
        bool changed;
    } cases[] = {{"OK", true, true}, {"Cancel", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        IFrameWindow owner(4713);
        IFont font(IFont::systemVio, 10);
        IFontDialog::Settings settings(&font);
        answerFontDialog([&](QFontDialog* dialog) {
            // The comparison ignores letter case, so a family reported in another case still
            // counts as the bound font.
            EXPECT_EQ(dialog->currentFont().family().toLower(), IFont(IFont::systemVio).qFont().family().toLower())
                << "it opens on the bound font";
            dialog->setCurrentFont(QFont(family, 14));
            // Each case either accepts or rejects the same change: family to another family, size
            // 14.
            c.accept ? dialog->accept() : dialog->reject();
        });
        IFontDialog dialog(IWindow::desktopWindow(), &owner, settings);
        EXPECT_EQ(dialog.pressedOK(), c.accept);
        // After OK, the font name is the chosen family converted from UTF-8; after Cancel, it is
        // still systemVio at size 10.
        EXPECT_EQ(font.name(), c.changed ? IString(family.toUtf8().constData()) : IString(IFont::systemVio));
        EXPECT_EQ(font.pointSize(), c.changed ? 14u : 10u);
    }
}

TEST(FontDialog, ApplyStoresTheChoiceAndKeepsTheDialogOpen)
{
    IFrameWindow owner(4714);
    IFont font(IFont::systemVio, 10);
    IFontDialog::Settings settings(&font);
    answerFontDialog([&](QFontDialog* dialog) {
        QPushButton* apply = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply);
        ASSERT_NE(apply, nullptr);
        dialog->setCurrentFont(QFont(otherFamily(), 12));
        // Apply is clicked while the dialog is running, so the font is checked inside the callback
        // while the dialog is still visible.
        apply->click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(font.pointSize(), 12u);
        dialog->reject();
    });
    IFontDialog dialog(IWindow::desktopWindow(), &owner, settings, IFontDialog::applyButton);
    EXPECT_FALSE(dialog.pressedOK());
    EXPECT_EQ(font.pointSize(), 12u) << "Cancel does not take back what was applied";
}

TEST(FontDialog, WithoutApplyButtonThereIsNone)
{
    IFont font;
    IFontDialog::Settings settings(&font);
    answerFontDialog([](QFontDialog* dialog) {
        EXPECT_EQ(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply), nullptr);
        // Without the flag, the dialog is also expected not to restrict itself to scalable fonts.
        EXPECT_FALSE(dialog->testOption(QFontDialog::ScalableFonts));
        dialog->reject();
    });
    IFontDialog dialog(IWindow::desktopWindow(), nullptr, settings);
}
