#include "FileDialogAnswer.h"

#include "ModalDialogAnswer.h"

#include <QFileDialog>

void answerFileDialog(std::function<void(QFileDialog*)> answer)
{
    answerModalDialog<QFileDialog>(std::move(answer));
}

void chooseFile(QFileDialog* dialog, const QString& path)
{
    dialog->selectFile(path);
    // Qt's dialog checks the choice in its accept, which it keeps protected.
    static_cast<QDialog*>(dialog)->accept();
}
