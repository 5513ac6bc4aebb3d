/*
 * Creates a movable, floatable QToolBar at the top of a frame's QMainWindow and places controls in
 * it, with separators between groups. The floating title is the bar's window title.
 */
#include "IToolBar.h"

#include "IFrameWindow.h"
#include "IToolBarButton.h"
#include "TextConversion.h"
#include "WindowData.h"

#include "IException.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QToolBar>

IToolBar::IToolBar(unsigned long id, IFrameWindow* frame)
{
    // A frame whose widget is not a QMainWindow yields null here and fails the parameter check.
    auto* main = frame ? qobject_cast<QMainWindow*>(frame->widget()) : nullptr;
    IASSERTPARM(main != nullptr);
    auto* bar = new QToolBar(main);
    bar->setMovable(true);
    bar->setFloatable(true);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The icon size follows the standard button bitmap size at the moment the bar is made;
    // changing that size later leaves this bar as it is.
    ISize bitmap = IToolBarButton::standardBitmapSize();
    bar->setIconSize(QSize(static_cast<int>(bitmap.width()), static_cast<int>(bitmap.height())));
    main->addToolBar(Qt::TopToolBarArea, bar);
    bind(bar, true);
    setId(id);
    // The frame becomes the bar's owner, so a button command the bar doesn't take is passed on to
    // the frame.
    data()->setOwner(WindowData::find(frame->handle()));
}

IToolBar& IToolBar::addAsLast(IWindow* control, bool newGroup)
{
    auto* bar = qobject_cast<QToolBar*>(widget());
    IASSERTPARM(control != nullptr && control->widget() != nullptr && bar != nullptr);
    // No separator is added before the first control, even when that control starts a group.
    if (newGroup && !bar->actions().isEmpty())
        bar->addSeparator();
    // A control other than a button keeps the size it was made with, as its
    // minimum, rather than shrinking to what its kind of widget would ask.
    QWidget* widget = control->widget();
    // Buttons are left to size themselves to their icon.
    if (!qobject_cast<QAbstractButton*>(widget))
        widget->setMinimumSize(widget->size());
    // The action returned for the widget is made visible, so the control shows in the bar.
    bar->addWidget(widget)->setVisible(true);
    return *this;
}

IToolBar& IToolBar::setFloatingTitle(const char* title)
{
    if (QWidget* bar = widget())
        bar->setWindowTitle(ToQString(title));
    return *this;
}

IString IToolBar::floatingTitle() const
{
    QWidget* bar = widget();
    return bar ? FromQString(bar->windowTitle()) : IString();
}
