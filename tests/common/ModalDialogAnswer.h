#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

// Runs answer on the next dialog of type Dialog that opens modally, and closes
// that dialog when answer did not.
template <typename Dialog>
void answerModalDialog(std::function<void(Dialog*)> answer)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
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
