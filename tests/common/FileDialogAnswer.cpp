#include "FileDialogAnswer.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

void answerFileDialog(std::function<void(QFileDialog*)> answer)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        answer(dialog);
        // A failed assertion returns early: never leave the test waiting.
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start();
}

void chooseFile(QFileDialog* dialog, const QString& path)
{
    dialog->selectFile(path);
    // Qt's dialog checks the choice in its accept, which it keeps protected.
    static_cast<QDialog*>(dialog)->accept();
}
