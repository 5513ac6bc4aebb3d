/*
 * Maps the entry field's limit, read-only state, masking and selection onto the QLineEdit that
 * RequireControl demands this window to be.
 */
#include "IEntryField.h"

#include "ControlWidget.h"
#include "TextConversion.h"

#include <QLineEdit>

#include <algorithm>

IEntryField::IEntryField(unsigned long id, IWindow* parent) : IWindow(id, parent)
{
    RequireControl<QLineEdit>(*this, "entry field");
}

IEntryField& IEntryField::setLimit(unsigned long limit)
{
    // Qt lengths are int, so a larger limit is clamped to INT_MAX.
    ControlWidget<QLineEdit>(*this)->setMaxLength(static_cast<int>(std::min<unsigned long>(limit, INT_MAX)));
    return *this;
}

unsigned long IEntryField::limit() const
{
    return static_cast<unsigned long>(ControlWidget<QLineEdit>(*this)->maxLength());
}

IEntryField& IEntryField::enableDataUpdate(bool enable)
{
    ControlWidget<QLineEdit>(*this)->setReadOnly(!enable);
    return *this;
}

bool IEntryField::isWriteable() const
{
    return !ControlWidget<QLineEdit>(*this)->isReadOnly();
}

bool IEntryField::isMasked() const
{
    // Every echo mode other than Normal, such as Password or NoEcho, counts as masked.
    return ControlWidget<QLineEdit>(*this)->echoMode() != QLineEdit::Normal;
}

IEntryField& IEntryField::selectRange(unsigned long start, unsigned long length)
{
    QLineEdit* edit = ControlWidget<QLineEdit>(*this);
    int size = static_cast<int>(edit->text().size());
    int first = static_cast<int>(std::min<unsigned long>(start, size));
    // Start is clamped to the end of the text and length to what remains after it, so the default
    // length selects to the end. With 5 characters, selectRange(3) selects 2 characters from 3,
    // and selectRange(9, 4) selects none at 5.
    int count = static_cast<int>(std::min<unsigned long>(length, size - first));
    edit->setSelection(first, count);
    return *this;
}

IString IEntryField::selectedText() const
{
    return FromQString(ControlWidget<QLineEdit>(*this)->selectedText());
}
