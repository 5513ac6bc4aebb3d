/*
 * Wraps a multi-line text control of a dialog. Data update is the inverse of Qt's read-only flag,
 * so enableDataUpdate(false) makes the field read-only.
 */
#include "IMultiLineEdit.h"

#include "ControlWidget.h"

#include <QPlainTextEdit>

IMultiLineEdit::IMultiLineEdit(unsigned long id, IWindow* parent) : IWindow(id, parent)
{
    RequireControl<QPlainTextEdit>(*this, "multi-line entry field");
}

IMultiLineEdit& IMultiLineEdit::enableDataUpdate(bool enable)
{
    ControlWidget<QPlainTextEdit>(*this)->setReadOnly(!enable);
    return *this;
}

bool IMultiLineEdit::isWriteable() const
{
    return !ControlWidget<QPlainTextEdit>(*this)->isReadOnly();
}
