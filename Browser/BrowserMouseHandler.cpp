/*
 * Routes mouse clicks to the browser. Button 2 is checked first, and a button 1 click counts as
 * handled whatever gotoScreenPos returns.
 */
#include "BrowserMouseHandler.h"

#include "Browser.h"

bool CBrowserMouseHandler::mouseClicked(IMouseClickEvent& event)
{
    if (event.mouseButton() == IMouseClickEvent::button2 && event.mouseAction() == IMouseClickEvent::click) {
        m_browser.OnRequestList();
        return true;
    }
    if (event.mouseButton() != IMouseClickEvent::button1)
        return false;
    switch (event.mouseAction()) {
    case IMouseClickEvent::click:
        m_browser.gotoScreenPos(event.mousePosition());
        return true;
    case IMouseClickEvent::doubleClick:
        // OnLeftButtonDoubleClick moves the cursor bar to the clicked row before scanning the
        // line.
        m_browser.OnLeftButtonDoubleClick(event.mousePosition());
        return true;
    default:
        return false;
    }
}
