#pragma once
// CBrowserMouseHandler: the browser view's mouse buttons. A click of
// button 1 puts the cursor bar on the clicked row; a double click marks or
// unmarks the clicked line with the request-item dialog; a click of button 2
// opens the request list. Every other mouse event keeps its default handling.

#include "IMouseHandler.h"

class CBrowser;

class CBrowserMouseHandler : public IMouseHandler {
public:
    explicit CBrowserMouseHandler(CBrowser& browser) : m_browser(browser) {}

protected:
    bool mouseClicked(IMouseClickEvent& event) override;

private:
    CBrowser& m_browser;
};
