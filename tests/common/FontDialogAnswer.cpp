/*
 * Forwards to answerModalDialog instantiated for QFontDialog, which polls for the dialog.
 */
#include "FontDialogAnswer.h"

#include "ModalDialogAnswer.h"

#include <QFontDialog>

void answerFontDialog(std::function<void(QFontDialog*)> answer)
{
    answerModalDialog<QFontDialog>(std::move(answer));
}
