/*
 * Creates the canvas as a focusable QWidget inside the parent's widget, binds it to this window
 * object and shows it at once.
 */
#include "ICanvas.h"

#include "WindowData.h"

#include "IException.h"

#include <QWidget>

ICanvas::ICanvas(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect)
{
    IASSERTPARM(parent != nullptr && parent->widget() != nullptr);
    auto* canvas = new QWidget(parent->widget());
    canvas->setFocusPolicy(Qt::StrongFocus);
    bind(canvas, true);
    data()->setKind(WindowKind::canvas);
    setId(id);
    if (owner)
        data()->setOwner(WindowData::find(owner->handle()));
    // An empty rectangle, the default, leaves the widget at its initial geometry.
    if (!rect.isEmpty())
        moveSizeTo(rect);
    canvas->show();
}
