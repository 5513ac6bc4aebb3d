/*
 * Builds tool buttons whose icon is the user resource library's bitmap with the button's own id.
 * Each click becomes a WM_COMMAND carrying that id, dispatched to the owner. If the owner is no
 * frame and doesn't take it, the command goes on to the owner's owner. The standard bitmap size is
 * shared state, read by each button and tool bar made afterwards.
 */
#include "IToolBarButton.h"

#include "GraphicHandles.h"
#include "IApplication.h"
#include "WindowData.h"
#include "WindowMessages.h"

#include "IException.h"

#include <QIcon>
#include <QPointer>
#include <QToolButton>

namespace {

// Shared by every button and tool bar created after it is set.
ISize standardSize(20, 17);

// The bitmap at the standard size, with copies enlarged pixel by pixel for
// screens of two and three device pixels per point, so it stays sharp there.
QIcon toolBarIcon(unsigned long id)
{
    QPixmap bitmap = GraphicHandles::bitmap(IApplication::current().userResourceLibrary().loadBitmap(id));
    QIcon icon;
    // A missing bitmap gives an empty icon, so the button shows no picture.
    if (bitmap.isNull())
        return icon;
    // At 20 by 17 the icon gets pixmaps of 20x17, 40x34 and 60x51 at ratios 1, 2 and 3. The bitmap
    // is stretched to each size regardless of its own aspect ratio.
    QSize size(static_cast<int>(standardSize.width()), static_cast<int>(standardSize.height()));
    for (int ratio = 1; ratio <= 3; ++ratio) {
        QPixmap scaled = bitmap.scaled(size * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        scaled.setDevicePixelRatio(ratio);
        icon.addPixmap(scaled);
    }
    return icon;
}

}  // namespace

IToolBarButton::IToolBarButton(unsigned long id, IWindow* parent, IWindow* owner)
{
    IASSERTPARM(parent != nullptr && parent->widget() != nullptr);
    auto* button = new QToolButton(parent->widget());
    button->setIcon(toolBarIcon(id));
    button->setIconSize(QSize(static_cast<int>(standardSize.width()), static_cast<int>(standardSize.height())));
    button->setAutoRaise(true);
    // With no focus policy, a click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    bind(button, true);
    setId(id);
    WindowData* target = owner ? WindowData::find(owner->handle()) : nullptr;
    data()->setOwner(target);
    // The guarded pointer goes null when the owner's record is destroyed, so a later click returns
    // early instead of using it.
    QPointer<WindowData> receiver(target);
    QObject::connect(button, &QToolButton::clicked, button, [receiver, id] {
        if (!receiver)
            return;
        IEvent command(receiver->handle(), WM_COMMAND, IEventParameter1(static_cast<unsigned short>(id), 0),
                       IEventParameter2(CMDSRC_PUSHBUTTON, 0));
        // The next receiver is taken before dispatch, as a guarded pointer, so it is still known,
        // or known to be gone, whatever the dispatch destroys. A frame owner ends the chain.
        QPointer<WindowData> next(receiver->isFrame() ? nullptr : receiver->owner());
        if (!receiver->dispatch(command) && next)
            next->issueCommand(id, CMDSRC_PUSHBUTTON);
    });
}

void IToolBarButton::setStandardBitmapSize(const ISize& size)
{
    standardSize = size;
}

ISize IToolBarButton::standardBitmapSize()
{
    return standardSize;
}
