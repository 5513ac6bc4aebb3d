#pragma once
// IPopUpMenu: a menu of the resource library by number, shown at a point of
// its owner window; the item the user chooses issues its id as a command to
// the owner (source CMDSRC_MENU). The menu closes by itself when an item is
// chosen or the user clicks elsewhere; show returns at once.
//
// A menu resource is the text file menu/<id>.txt: one item a line, its id, a
// TAB and its text ("&" before the mnemonic letter, UTF-8); a line "-" is a
// separator; empty lines and lines that start with "#" are comments.

#include "IPoint.h"
#include "IResourceId.h"

#include <QPointer>

class IWindow;
class QMenu;

class IPopUpMenu {
public:
    // IAccessError when the library holds no menu of this id.
    IPopUpMenu(const IResourceId& menuId, IWindow* owner);
    // A menu still on the screen stays until it closes.
    ~IPopUpMenu();
    IPopUpMenu(const IPopUpMenu&) = delete;
    IPopUpMenu& operator=(const IPopUpMenu&) = delete;

    // Shows the menu with its top left corner at position (the owner's coordinates).
    IPopUpMenu& show(const IPoint& position);
    unsigned long numberOfItems() const;

    // The menu on the screen, for tests; null when none is shown.
    static QMenu* shownMenu();

private:
    QPointer<QMenu> m_menu;
};
