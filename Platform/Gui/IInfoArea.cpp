/*
 * Puts a status bar holding one plain-text label into a main-window frame, and reads or sets that
 * label's text. The bar becomes this window's widget, and the frame's data is set as its owner.
 */
#include "IInfoArea.h"

#include "IFrameWindow.h"
#include "TextConversion.h"
#include "WindowData.h"

#include "IException.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace {

// Finds the first direct QLabel child, the one the constructor adds; a null area or no label gives
// null.
QLabel* textOf(QWidget* area)
{
    return area ? area->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

IInfoArea::IInfoArea(IFrameWindow* frame, unsigned long id)
{
    auto* main = frame ? qobject_cast<QMainWindow*>(frame->widget()) : nullptr;
    // Only a frame whose widget is a QMainWindow can hold a status bar; any other frame fails this
    // assertion.
    IASSERTPARM(main != nullptr);
    auto* area = new QStatusBar(main);
    area->setSizeGripEnabled(false);
    auto* label = new QLabel(area);
    label->setTextFormat(Qt::PlainText);
    label->setIndent(4);
    label->setMinimumHeight(label->fontMetrics().height());
    area->addWidget(label, 1);
    main->setStatusBar(area);
    bind(area, true);
    setId(id);
    data()->setOwner(WindowData::find(frame->handle()));
}

IString IInfoArea::text() const
{
    QLabel* label = textOf(widget());
    return label ? FromQString(label->text()) : IString();
}

IWindow& IInfoArea::setText(const char* text)
{
    if (QLabel* label = textOf(widget()))
        label->setText(ToQString(text));
    return *this;
}
