#include "FontDialogAnswer.h"

#include <QApplication>
#include <QFontDialog>
#include <QTimer>

void answerFontDialog(std::function<void(QFontDialog*)> answer)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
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
