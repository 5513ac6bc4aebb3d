/*
 * Builds a QMenu from a menu text resource, parented to the owner's widget. Each item's action
 * issues its command through the owner's WindowData. show pops the menu up without waiting and
 * marks it delete-on-close. Afterwards the destructor deletes the menu only while it is hidden, so
 * a menu still on screen outlives its IPopUpMenu. menuOnScreen remembers the menu last shown, for
 * shownMenu.
 */
#include "IPopUpMenu.h"

#include "IWindow.h"
#include "TextConversion.h"
#include "WindowData.h"
#include "WindowMessages.h"

#include "IException.h"
#include "IResourceLibrary.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTextStream>

namespace {

QPointer<QMenu>& menuOnScreen()
{
    // A QPointer turns null when its menu is deleted, so shownMenu never returns a dangling
    // pointer.
    static QPointer<QMenu> menu;
    return menu;
}

}  // namespace

IPopUpMenu::IPopUpMenu(const IResourceId& menuId, IWindow* owner)
{
    IASSERTPARM(owner != nullptr && owner->widget() != nullptr);
    QFile file(ToQString(menuId.resourceLibrary().path("menu", menuId.id())));
    if (!file.open(QIODevice::ReadOnly))
        ITHROW(IAccessError(IString::format("The resource library holds no menu %lu.", menuId.id()), 0,
                            IException::recoverable));
    m_menu = new QMenu(owner->widget());
    // Guarded pointer: if the owner's window data is gone by the time an item is chosen, the
    // command is dropped.
    QPointer<WindowData> target(WindowData::find(owner->handle()));
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        QString line = in.readLine();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line == "-") {
            m_menu->addSeparator();
            continue;
        }
        qsizetype tab = line.indexOf('\t');
        // For example, "12\t&Open" gives command 12 and the text "&Open". A line with no tab, with
        // a tab first, or with a non-numeric or zero id gives 0 and is skipped.
        unsigned long command = tab > 0 ? line.left(tab).toULong() : 0;
        if (command == 0)
            continue;
        QAction* action = m_menu->addAction(line.mid(tab + 1));
        // The menu is the connection's context, so the lambda is disconnected when the menu is
        // deleted.
        QObject::connect(action, &QAction::triggered, m_menu, [target, command] {
            if (target)
                target->issueCommand(command, CMDSRC_MENU);
        });
    }
}

IPopUpMenu::~IPopUpMenu()
{
    // m_menu is null if the menu has already deleted itself; a visible menu is left to its
    // delete-on-close attribute.
    if (m_menu && !m_menu->isVisible())
        delete m_menu;
}

IPopUpMenu& IPopUpMenu::show(const IPoint& position)
{
    if (!m_menu)
        return *this;
    QWidget* owner = m_menu->parentWidget();
    // Flips y, since owner coordinates grow upwards from the bottom and Qt's grow downwards. For
    // example, owner height 100 and y 0 give Qt row 99.
    QPoint local(static_cast<int>(position.x()), owner->height() - 1 - static_cast<int>(position.y()));
    // Set before popup so a closed menu removes itself even after this object is gone.
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    menuOnScreen() = m_menu;
    m_menu->popup(owner->mapToGlobal(local));
    return *this;
}

unsigned long IPopUpMenu::numberOfItems() const
{
    if (!m_menu)
        return 0;
    unsigned long count = 0;
    for (QAction* action : m_menu->actions())
        count += action->isSeparator() ? 0 : 1;
    return count;
}

QMenu* IPopUpMenu::shownMenu()
{
    QMenu* menu = menuOnScreen();
    return menu && menu->isVisible() ? menu : nullptr;
}
