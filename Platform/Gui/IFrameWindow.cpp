#include "IFrameWindow.h"

#include "FrameClientArea.h"
#include "IResourceLibrary.h"
#include "TaskBarEntry.h"
#include "TextConversion.h"
#include "WindowData.h"
#include "WindowMessages.h"

#include "IException.h"

#include <QAction>
#include <QIcon>
#include <QLayout>
#include <QMainWindow>
#include <QVBoxLayout>

const INotificationId IFrameWindow::closeId = "IFrameWindow::closeId";

namespace {

// The handle of the client of a frame that is no main window: a dialog.
constexpr const char* clientProperty = "clientHandle";

// A window not shown yet takes, as it shows, the size that its layout gives
// it; but the layout holds the sizes its parts needed when they were put in,
// and a part filled later (a notebook's pages) makes it grow only once it is
// on the screen. Measured afresh from the innermost part out, the window
// has that size now.
void LayOutBeforeShow(QWidget* window)
{
    window->ensurePolished();
    const QList<QWidget*> parts = window->findChildren<QWidget*>();
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        if (!(*part)->isWindow() && !(*part)->isHidden())
            (*part)->updateGeometry();
    }
    if (QLayout* layout = window->layout()) {
        layout->invalidate();
        layout->activate();
    }
}

}  // namespace

IFrameWindow::IFrameWindow(const IResourceId& resourceId, IWindow* parent, IWindow* owner, const Style& style)
{
    bool isDialog = style.has(dialogResource);
    const char* kind = isDialog ? "dialog" : "frame";
    QWidget* widget = resourceId.resourceLibrary().loadWidget(kind, resourceId.id());
    if (!widget)
        ITHROW(IAccessError(IString::format("The resource library \"%s\" holds no %s %lu.",
                                            static_cast<const char*>(resourceId.resourceLibrary().name()), kind,
                                            resourceId.id())));
    setUp(widget, isDialog, parent, owner, resourceId.id());
    addScrollBars(style);
    // A dialog template has its size before it is shown, as its layout gives
    // it, so that centring it in its constructor measures the window the user
    // sees. A frame is sized by its code once its parts are in, or by the shell.
    if (isDialog && widget->isWindow() && widget->layout()) {
        widget->ensurePolished();
        widget->adjustSize();
    }
}

IFrameWindow::IFrameWindow(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                           const Style& style)
{
    auto* widget = new QMainWindow;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (style.has(titleBar))
        flags |= Qt::WindowTitleHint;
    if (style.has(systemMenu))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style.has(minimizeButton))
        flags |= Qt::WindowMinimizeButtonHint;
    if (style.has(maximizeButton))
        flags |= Qt::WindowMaximizeButtonHint;
    widget->setWindowFlags(flags);
    setUp(widget, false, parent, owner, id);
    addScrollBars(style);
    if (!rect.isEmpty())
        moveSizeTo(rect);
}

IFrameWindow::~IFrameWindow() = default;

void IFrameWindow::setUp(QWidget* widget, bool isDialog, IWindow* parent, IWindow* owner, unsigned long id)
{
    bool isChild = parent && parent != desktopWindow() && parent->widget();
    if (isChild)
        widget->setParent(parent->widget(), Qt::Widget);
    else if (owner && owner->widget())
        widget->setParent(owner->widget()->window(), widget->windowFlags() | Qt::Window);
    bind(widget, true);
    WindowData* frame = data();
    frame->setKind(isDialog ? WindowKind::dialogFrame : WindowKind::frame);
    if (owner)
        frame->setOwner(WindowData::find(owner->handle()));
    setId(id);

    // Controls of a template report to the frame whether or not code wraps them.
    const auto children = widget->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (WindowData::idOf(child) != 0)
            WindowData::of(child);
    }
    // Menu items and accelerators issue their id as a command; the
    // accelerators act once an IAccelerator has set them up.
    const auto actions = widget->findChildren<QAction*>();
    for (QAction* action : actions) {
        unsigned long command = action->property("id").toULongLong();
        if (command == 0)
            continue;
        unsigned short source = action->shortcut().isEmpty() ? CMDSRC_MENU : CMDSRC_ACCELERATOR;
        QPointer<WindowData> target(frame);
        QObject::connect(action, &QAction::triggered, frame, [target, command, source] {
            if (target)
                target->issueCommand(command, source);
        });
    }
}

void IFrameWindow::addScrollBars(const Style& style)
{
    const bool vertical = style.has(verticalScrollBar);
    const bool horizontal = style.has(horizontalScrollBar);
    if (vertical || horizontal) {
        if (FrameClientArea* area = FrameClientArea::of(widget()))
            area->addScrollBars(vertical, horizontal);
    }
}

IFrameWindow& IFrameWindow::addExtension(IWindow* extension, Location, unsigned long height,
                                         SeparatorLineStyle separator)
{
    FrameClientArea* area = FrameClientArea::of(widget());
    if (area && extension && extension->widget())
        area->addExtensionBelow(extension->widget(), static_cast<int>(height), separator == thinLine);
    return *this;
}

IFrameWindow& IFrameWindow::setClient(IWindow* client)
{
    QWidget* frame = widget();
    if (!frame || !client || !client->widget())
        return *this;
    if (auto* main = qobject_cast<QMainWindow*>(frame)) {
        if (auto* area = dynamic_cast<FrameClientArea*>(main->centralWidget()))
            area->setClient(client->widget());
        else
            main->setCentralWidget(client->widget());
    } else {
        if (!frame->layout())
            new QVBoxLayout(frame);
        frame->layout()->addWidget(client->widget());
        frame->setProperty(clientProperty, QVariant::fromValue(static_cast<qulonglong>(client->handle().asUnsigned())));
    }
    // An activated frame gives the focus to its client, unless a control in
    // it has taken the focus already.
    if (!frame->focusWidget())
        client->widget()->setFocus(Qt::OtherFocusReason);
    return *this;
}

IWindow* IFrameWindow::client() const
{
    QWidget* frame = widget();
    WindowData* client = nullptr;
    if (auto* main = qobject_cast<QMainWindow*>(frame)) {
        QWidget* central = main->centralWidget();
        if (auto* area = dynamic_cast<FrameClientArea*>(central))
            central = area->client();
        client = central ? WindowData::find(central) : nullptr;
    } else if (frame) {
        client = WindowData::find(IWindowHandle(frame->property(clientProperty).toULongLong()));
    }
    return client ? client->primaryWrapper() : nullptr;
}

IFrameWindow& IFrameWindow::setIcon(const IResourceId& iconId)
{
    IString path = iconId.resourceLibrary().path("icon", iconId.id());
    if (widget() && path.length() != 0)
        widget()->setWindowIcon(QIcon(ToQString(path)));
    return *this;
}

IFrameWindow& IFrameWindow::setSizeLimits(const ISize& minimumClient, const ISize& maximum)
{
    IWindow* clientWindow = client();
    if (clientWindow && clientWindow->widget())
        clientWindow->widget()->setMinimumSize(static_cast<int>(minimumClient.width()),
                                               static_cast<int>(minimumClient.height()));
    if (QWidget* frame = widget())
        frame->setMaximumSize(static_cast<int>(maximum.width()), static_cast<int>(maximum.height()));
    return *this;
}

unsigned long IFrameWindow::showModally()
{
    IASSERTSTATE(isValid());
    return data()->runModally();
}

IFrameWindow& IFrameWindow::dismiss(unsigned long result)
{
    if (data())
        data()->dismiss(result);
    return *this;
}

bool IFrameWindow::isModal() const
{
    return data() && data()->isModal();
}

IFrameWindow& IFrameWindow::close()
{
    if (data())
        data()->closeFrame();
    return *this;
}

IFrameWindow& IFrameWindow::setDestroyOnClose(bool destroy)
{
    if (data())
        data()->destroyOnClose = destroy;
    return *this;
}

bool IFrameWindow::willDestroyOnClose() const
{
    return data() && data()->destroyOnClose;
}

IFrameWindow& IFrameWindow::removeFromWindowList()
{
    if (QWidget* w = widget(); w && w->isWindow())
        RemoveFromTaskBar(w);
    return *this;
}

IFrameWindow& IFrameWindow::activate()
{
    if (QWidget* w = widget()) {
        w->show();
        w->raise();
        w->activateWindow();
    }
    return *this;
}

IFrameWindow& IFrameWindow::restore()
{
    if (QWidget* w = widget())
        w->showNormal();
    return *this;
}

IFrameWindow& IFrameWindow::centerOnParent()
{
    IWindow* parentWindow = parent();
    if (!parentWindow)
        return *this;
    if (QWidget* w = widget(); w && !w->isVisible())
        LayOutBeforeShow(w);
    ISize outer = parentWindow->size();
    ISize own = size();
    moveTo(IPoint((outer.width() - own.width()) / 2, (outer.height() - own.height()) / 2));
    // A frame not shown yet may still grow as it is shown, to what its pages
    // and controls need: it is centred again then, at the size the user sees.
    if (QWidget* w = widget(); w && !w->isVisible() && data())
        data()->centreWhenShown = true;
    return *this;
}
