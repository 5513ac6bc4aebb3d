/*
 * Checks that CFontDlg::OnOK shows a QFontDialog with a set title, a one-line preview, an Apply
 * button, scalable fonts only and a fixed position, and that it returns after both OK and Cancel.
 * answerFontDialog hands the shown dialog to a callback that inspects it and then closes it, and
 * seen confirms the callback ran.
 */
#include "FontDlg.h"

#include "FontDialogAnswer.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QScreen>

#include <gtest/gtest.h>

TEST(FontDlg, ShowsTheFontDialogWithItsFixedLookAndEndsEitherWay)
{
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        IFont font(IFont::helv, 10);
        CFontDlg frame(nullptr, font);
        EXPECT_EQ(frame.id(), CFontDlg::frameId);
        EXPECT_EQ(frame.owner(), nullptr);
        bool seen = false;
        answerFontDialog([&](QFontDialog* dialog) {
            seen = true;
            EXPECT_EQ(dialog->windowTitle(), "Select a New Font");
            QStringList boxTexts;
            for (QGroupBox* box : dialog->findChildren<QGroupBox*>()) {
                if (auto* line = box->findChild<QLineEdit*>())
                    boxTexts << line->text();
            }
            EXPECT_EQ(boxTexts, QStringList{"Quillon is COOL!"}) << "the preview is the one text in a box";
            EXPECT_NE(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply), nullptr);
            EXPECT_TRUE(dialog->testOption(QFontDialog::ScalableFonts)) << "outline fonts only";
            EXPECT_EQ(dialog->currentFont().family().toLower(), font.qFont().family().toLower())
                << "it opens on the given font";
            // (450, 2) with the origin at the lower left of the screen.
            QRect frameRect = dialog->frameGeometry();
            // Qt counts y downward from the top, so the gap below the frame is screen height - y -
            // frame height, which must be 2.
            EXPECT_EQ(frameRect.x(), 450);
            EXPECT_EQ(dialog->screen()->geometry().height() - frameRect.y() - frameRect.height(), 2);
            accept ? dialog->accept() : dialog->reject();
        });
        frame.OnOK();
        EXPECT_TRUE(seen);
        EXPECT_EQ(font.name(), IFont::helv) << "the caller's font is never changed";
    }
}
