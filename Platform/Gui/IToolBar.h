#pragma once
// IToolBar: a row of tool-bar buttons and other controls above the client of
// a frame window. Controls are made with the bar as parent and placed with
// addAsLast; a group of them stands apart from the one before. The user may
// tear the bar off the frame into a window of its own, titled with the
// floating title. Commands of its buttons that no handler of the bar takes go
// on to the frame.

#include "IWindow.h"

class IFrameWindow;

class IToolBar : public IWindow {
public:
    // frame must have been built from a frame resource or as a plain frame.
    IToolBar(unsigned long id, IFrameWindow* frame);

    // Places control (a window whose parent is this bar) after the others; a
    // new group begins with it when newGroup is set. A control other than a
    // button keeps at least the size it has.
    IToolBar& addAsLast(IWindow* control, bool newGroup = false);

    IToolBar& setFloatingTitle(const char* title);
    IString floatingTitle() const;
};
