/*
 * The fly text is a frameless tool-tip QLabel, parented to the owner's top-level widget and bound
 * to this window object. setText resizes it to fit its text. showAt converts the requested
 * upper-left point into the lower-left position that moveTo takes.
 */
#include "IFlyText.h"

#include "TextConversion.h"
#include "WindowData.h"

#include "IException.h"

#include <QLabel>

IFlyText::IFlyText(unsigned long id, IWindow* owner)
{
    // With no owner, or an owner without a widget, the label has no parent widget.
    QWidget* ownerWidget = owner && owner->widget() ? owner->widget()->window() : nullptr;
    auto* label = new QLabel(ownerWidget, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setMargin(2);
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    bind(label, true);
    setId(id);
    if (owner)
        data()->setOwner(WindowData::find(owner->handle()));
}

IString IFlyText::text() const
{
    auto* label = qobject_cast<QLabel*>(widget());
    return label ? FromQString(label->text()) : IString();
}

IWindow& IFlyText::setText(const char* text)
{
    if (auto* label = qobject_cast<QLabel*>(widget())) {
        label->setText(ToQString(text));
        // Resizes the label to the new text, so the next showAt places a label of the right
        // height.
        label->adjustSize();
    }
    return *this;
}

IFlyText& IFlyText::showAt(const IPoint& upperLeft)
{
    QWidget* label = widget();
    if (!label)
        return *this;
    label->adjustSize();
    // The window's position is that of its lower left corner.
    moveTo(IPoint(upperLeft.x(), upperLeft.y() - label->height() + 1));
    label->show();
    label->raise();
    return *this;
}
