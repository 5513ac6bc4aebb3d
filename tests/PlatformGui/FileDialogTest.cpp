/*
 * Tests IFileDialog by registering an answerFileDialog callback before construction; the callback
 * gets the QFileDialog to inspect and to choose or reject. Once the constructor returns, the test
 * reads pressedOK, fileName and isFileNameInCodePage. Settings carry the title, the initial name
 * or pattern, and save-as mode. Names go in and come out as code-page 437 strings built with
 * Cp437. Native turns a filesystem path into the QString form the dialog takes.
 */
#include "IFileDialog.h"

#include "CodePage437.h"
#include "FileDialogAnswer.h"
#include "IFrameWindow.h"
#include "TempDir.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// path.string() gives the narrow form of the path, which fromStdString reads as UTF-8.
QString Native(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

}  // namespace

TEST(FileDialog, OpensInTheDirectoryOfTheInitialNameWithItsPattern)
{
    TempDir dir;
    dir.write("NODE.LST", "x");
    IFrameWindow owner(4720);
    answerFileDialog([&](QFileDialog* dialog) {
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog->windowTitle(), "Dateiliste wählen");
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        // Both sides are canonicalised, so a temp directory reached through a link or written with
        // a trailing separator still compares equal.
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(Native(dir.path())).canonicalPath());
        // The pattern part of the initial name becomes the only name filter, and its directory
        // part becomes the starting directory.
        EXPECT_EQ(dialog->nameFilters(), QStringList{"*.LST"});
        chooseFile(dialog, Native(dir / "NODE.LST"));
    });
    IFileDialog::Settings settings;
    // dir.dir() is joined to the pattern by plain string concatenation, so it must already end in
    // a separator.
    settings.setTitle(Cp437("Dateiliste wählen")).setFileName((dir.dir() + "*.LST").c_str());
    IFileDialog dialog(IWindow::desktopWindow(), &owner, settings);
    EXPECT_TRUE(dialog.pressedOK());
    EXPECT_EQ(dialog.fileName(), IString((dir.path() / "NODE.LST").c_str()));
    // The name is plain ASCII, so its code-page form names the same file.
    EXPECT_TRUE(dialog.isFileNameInCodePage());
}

// The file dialog is Qt's own; a German user reads its labels and buttons in German.
TEST(FileDialog, SpeaksGerman)
{
    TempDir dir;
    QStringList labels;
    answerFileDialog([&](QFileDialog* dialog) {
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            labels << label->text();
        for (const QAbstractButton* button : dialog->findChildren<QPushButton*>())
            labels << button->text();
        // The labels were collected before reject closes the dialog without a choice.
        dialog->reject();
    });
    IFileDialog::Settings settings;
    settings.setFileName(dir.dir().c_str()).setSaveAsDialog();
    IFileDialog dialog(IWindow::desktopWindow(), nullptr, settings);
    // On failure, all labels found are printed, joined by bars, to show what the dialog actually
    // says.
    EXPECT_TRUE(labels.contains("Datei&name:")) << labels.join(" | ").toStdString();
    EXPECT_TRUE(labels.contains("Abbrechen")) << labels.join(" | ").toStdString();
    // The English label must be absent too, so a half-translated dialog fails.
    EXPECT_FALSE(labels.contains("File &name:"));
}

TEST(FileDialog, CancelChoosesNothing)
{
    TempDir dir;
    dir.write("NODE.LST", "x");
    answerFileDialog([&](QFileDialog* dialog) {
        dialog->selectFile(Native(dir / "NODE.LST"));
        dialog->reject();
    });
    IFileDialog::Settings settings;
    settings.setFileName(dir.dir().c_str());
    IFileDialog dialog(IWindow::desktopWindow(), nullptr, settings);
    EXPECT_FALSE(dialog.pressedOK());
    // After Cancel, fileName is empty even though a file was selected in the dialog.
    EXPECT_EQ(dialog.fileName(), "");
}

// Names reach the system in its code page: umlauts become their code-page
// bytes, and a name with a character the code page lacks is flagged, since
// its code-page form would name another file.
TEST(FileDialog, ChosenNamesComeInTheCodePage)
{
    // One row per file name, paired with whether the test expects that name to fit the code page.
    struct Case {
        const char* name;  // UTF-8, as the file system holds it
        bool inCodePage;
    } cases[] = {{"Grüße.lst", true}, {"Łódź.lst", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write(c.name, "x");
        answerFileDialog([&](QFileDialog* dialog) {
            chooseFile(dialog, Native(dir / c.name));
        });
        IFileDialog::Settings settings;
        settings.setFileName(dir.dir().c_str());
        IFileDialog dialog(IWindow::desktopWindow(), nullptr, settings);
        ASSERT_TRUE(dialog.pressedOK());
        // The first name is expected to convert, and the second is expected to be flagged.
        EXPECT_EQ(dialog.isFileNameInCodePage(), c.inCodePage);
        // Only a name that fits is compared, since the flagged one has no faithful code-page form.
        if (c.inCodePage) {
            EXPECT_EQ(dialog.fileName(), Cp437((dir.dir() + c.name).c_str()));
        }
    }
}

TEST(FileDialog, SaveAsTakesANewName)
{
    TempDir dir;
    answerFileDialog([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // In save mode, the initial name is preselected even though no such file exists.
        EXPECT_EQ(dialog->selectedFiles().value(0), Native(dir / "SEARCH.LOG")) << "the initial name is offered";
        chooseFile(dialog, Native(dir / "NEW.LOG"));
    });
    IFileDialog::Settings settings;
    settings.setSaveAsDialog().setFileName((dir.dir() + "SEARCH.LOG").c_str());
    IFileDialog dialog(IWindow::desktopWindow(), nullptr, settings);
    EXPECT_TRUE(dialog.pressedOK());
    // The chosen name is returned although the file was never created.
    EXPECT_EQ(dialog.fileName(), IString((dir.path() / "NEW.LOG").c_str()));
}
