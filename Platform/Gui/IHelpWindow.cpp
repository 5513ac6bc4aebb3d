#include "IHelpWindow.h"

#include "FocusReturn.h"
#include "FramePlacement.h"
#include "IWindow.h"
#include "TextConversion.h"
#include "WindowActivation.h"
#include "WindowData.h"
#include "WindowMessages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace {

// The frame of a help window that opens the first time: this size, decoration
// included, in the middle of the primary screen's work area, and never larger.
constexpr QSize firstSize(480, 400);

QRect firstPlace()
{
    const QScreen* screen = QApplication::primaryScreen();
    if (!screen)
        return QRect(QPoint(0, 0), firstSize);
    const QRect area = screen->availableGeometry();
    const QSize size = firstSize.boundedTo(area.size());
    return QRect(area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2),
                 size);
}

// The window the panels show in. Escape closes it, as it ends a dialog; it
// tells when it closes, whichever way.
class PanelView : public QTextBrowser {
public:
    explicit PanelView(std::function<void()> closed) : m_closed(std::move(closed)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QTextBrowser::keyPressEvent(event);
    }
    void hideEvent(QHideEvent* event) override
    {
        // A window manager hides a window it minimises: that is no end.
        if (!event->spontaneous())
            m_closed();
        QTextBrowser::hideEvent(event);
    }

private:
    std::function<void()> m_closed;
};

// Every help window, oldest first.
std::vector<IHelpWindow*>& helpWindows()
{
    static std::vector<IHelpWindow*> windows;
    return windows;
}

// The window above one in the chain that help follows: its owner, else the
// nearest ancestor that is a window of the system.
WindowData* above(const WindowData* window)
{
    if (WindowData* owner = window->owner())
        return owner;
    for (QWidget* ancestor = window->widget()->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (WindowData* data = WindowData::find(ancestor))
            return data;
    }
    return nullptr;
}

IWindow* windowOf(const IWindowHandle& handle)
{
    WindowData* data = handle.asUnsigned() ? WindowData::find(handle) : nullptr;
    return data ? data->primaryWrapper() : nullptr;
}

void report(const IWindowHandle& window, unsigned long message, unsigned long number)
{
    if (WindowData* data = WindowData::find(window)) {
        IEvent event(window, message, IEventParameter1(number));
        data->dispatch(event, false);
    }
}

}  // namespace

IHelpWindow::IHelpWindow(const Settings& settings, IWindow* associatedWindow) : m_settings(settings)
{
    if (m_settings.m_libraries.length() != 0)
        m_library = std::make_unique<IResourceLibrary>(m_settings.m_libraries);
    helpWindows().push_back(this);
    if (associatedWindow)
        associateWindow(associatedWindow);
}

IHelpWindow::IHelpWindow(IWindow* associatedWindow) : IHelpWindow(Settings(), associatedWindow)
{
}

IHelpWindow::~IHelpWindow()
{
    std::erase(helpWindows(), this);
    if (m_focusReturn)
        m_focusReturn->forget();
    delete m_browser;
}

IHelpWindow* IHelpWindow::helpWindow(const IWindow* window)
{
    return window ? servingWindow(window->handle()) : nullptr;
}

IHelpWindow* IHelpWindow::servingWindow(const IWindowHandle& window)
{
    // The chain ends at a frame without owner; the count guards against an
    // ownership loop.
    const WindowData* data = WindowData::find(window);
    for (int steps = 0; data && steps < 1000; data = above(data), ++steps) {
        for (IHelpWindow* help : helpWindows()) {
            if (help->serves(data->handle()))
                return help;
        }
    }
    return nullptr;
}

IHelpWindow& IHelpWindow::associateWindow(IWindow* window)
{
    if (!window)
        return *this;
    for (IHelpWindow* help : helpWindows())
        std::erase(help->m_associated, window->handle());
    m_associated.push_back(window->handle());
    return *this;
}

bool IHelpWindow::serves(const IWindowHandle& window) const
{
    return std::find(m_associated.begin(), m_associated.end(), window) != m_associated.end();
}

IHelpWindow& IHelpWindow::setActiveWindow(IWindow* active, IWindow* relative)
{
    m_active = active ? active->handle() : IWindowHandle();
    m_relative = relative ? relative->handle() : IWindowHandle();
    return *this;
}

IWindow* IHelpWindow::activeWindow() const
{
    return windowOf(m_active);
}

IWindow* IHelpWindow::relativeWindow() const
{
    return windowOf(m_relative);
}

IWindowHandle IHelpWindow::reportWindow() const
{
    if (WindowData::find(m_active))
        return m_active;
    for (const IWindowHandle& window : m_associated) {
        if (WindowData::find(window))
            return window;
    }
    return IWindowHandle();
}

bool IHelpWindow::show(const IResourceId& panel)
{
    IString path = m_library ? m_library->path("panel", panel.id()) : IString();
    if (path.length() == 0) {
        report(reportWindow(), HM_ERROR, panel.id());
        return false;
    }
    if (!m_browser) {
        m_browser = new PanelView([this] { closed(); });
        m_browser->setAttribute(Qt::WA_DeleteOnClose, false);
        PlaceFrame(m_browser, firstPlace());
    }
    if (QWidget* asking = askingWindow())
        standAbove(asking);
    m_browser->setWindowTitle(ToQString(m_settings.m_title));
    m_browser->setSource(QUrl("qrc" + ToQString(path)));
    m_browser->show();
    m_browser->raise();
    RequestActivation(m_browser);
    m_shownPanel = panel.id();
    return true;
}

QWidget* IHelpWindow::askingWindow() const
{
    QWidget* active = QApplication::activeWindow();
    if (active == m_browser)
        return nullptr;
    if (active)
        return active;
    WindowData* report = WindowData::find(reportWindow());
    return report ? report->widget()->window() : nullptr;
}

void IHelpWindow::standAbove(QWidget* window)
{
    m_browser->winId();
    QWindow* help = m_browser->windowHandle();
    QWindow* asking = window->windowHandle();
    if (m_browser->isVisible() && help->transientParent() == asking)
        return;
    // A window manager reads whom a window is transient for when the window
    // is mapped: the help moves to another window hidden, and leaves the
    // keyboard where it is.
    if (m_focusReturn)
        m_focusReturn->forget();
    m_browser->hide();
    help->setTransientParent(asking);
    m_focusReturn = std::make_unique<FocusReturn>(m_browser);
}

void IHelpWindow::closed()
{
    // Closed while another window has the keyboard, the help leaves it there.
    QWidget* active = QApplication::activeWindow();
    if (m_focusReturn && active && active != m_browser)
        m_focusReturn->forget();
    m_focusReturn.reset();
}

unsigned long IHelpWindow::shownPanel() const
{
    return m_browser && m_browser->isVisible() ? m_shownPanel : 0;
}

IHelpWindow& IHelpWindow::hide()
{
    if (m_browser)
        m_browser->hide();
    return *this;
}

void IHelpWindow::answerHelpRequest(const IWindowHandle& frame)
{
    IHelpWindow* help = servingWindow(frame);
    if (!help)
        return;
    IWindowHandle asking = WindowData::find(help->m_active) ? help->m_active : frame;
    WindowData* window = WindowData::find(asking);
    unsigned long id = window ? WindowData::idOf(window->widget()) : 0;
    const std::optional<IResourceId>& table = help->m_settings.m_table;
    unsigned long panel = table ? table->resourceLibrary().helpPanel(table->id(), id) : 0;
    if (panel == 0) {
        report(asking, HM_HELPSUBITEM_NOT_FOUND, id);
        return;
    }
    help->show(IResourceId(panel));
}
