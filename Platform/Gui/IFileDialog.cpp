/*
 * Builds Qt's file dialog from the settings, runs it modally inside the constructor and keeps what
 * the user chose. The initial file name is split at its last slash into a directory to open in and
 * a name that is either preselected or used as a filter. The dialog is bound to this window object
 * before it runs.
 */
#include "IFileDialog.h"

#include "FocusReturn.h"
#include "TextConversion.h"
#include "WindowData.h"

#include <QFileDialog>

namespace {

// A name holding any of '*', '?' or '[' becomes a name filter instead of a preselected file.
bool hasWildcards(const QString& name)
{
    return name.contains('*') || name.contains('?') || name.contains('[');
}

}  // namespace

IFileDialog::Settings& IFileDialog::Settings::setTitle(const char* title)
{
    m_title = title;
    return *this;
}

IFileDialog::Settings& IFileDialog::Settings::setFileName(const char* fileName)
{
    m_fileName = fileName;
    return *this;
}

IFileDialog::Settings& IFileDialog::Settings::setOpenDialog()
{
    m_open = true;
    return *this;
}

IFileDialog::Settings& IFileDialog::Settings::setSaveAsDialog()
{
    m_open = false;
    return *this;
}

IFileDialog::IFileDialog(IWindow* parent, IWindow* owner, const Settings& settings)
{
    // A dialog on the desktop stays above the window that owns it.
    QWidget* above = owner && owner->widget() ? owner->widget()->window() : nullptr;
    // A parent other than the desktop takes precedence over the owner as the widget the dialog is
    // placed above.
    if (parent && parent != desktopWindow() && parent->widget())
        above = parent->widget()->window();
    auto* dialog = new QFileDialog(above);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    if (settings.isOpenDialog()) {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
    }
    if (settings.title().length() != 0)
        dialog->setWindowTitle(ToQString(settings.title()));

    const QString initial = ToQString(settings.fileName());
    const qsizetype slash = initial.lastIndexOf('/');
    const QString directory = initial.left(slash + 1);
    const QString name = initial.mid(slash + 1);
    if (!directory.isEmpty())
        dialog->setDirectory(directory);
    if (hasWildcards(name))
        dialog->setNameFilter(name);
    else if (!name.isEmpty())
        dialog->selectFile(name);

    bind(dialog, true);
    if (owner)
        WindowData::of(dialog)->setOwner(WindowData::find(owner->handle()));
    FocusReturn focusReturn(dialog);
    // An accepted dialog with no selected file counts as Cancel, so fileName() stays empty.
    m_pressedOK = dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
    if (!m_pressedOK)
        return;
    const QString chosen = dialog->selectedFiles().constFirst();
    m_fileName = FromQString(chosen);
    // The conversion back must give the same string. If it does not, the code page lost characters
    // and m_fileName names a different file.
    m_inCodePage = ToQString(m_fileName) == chosen;
}

IFileDialog::~IFileDialog() = default;
