#pragma once
// IToolBarButton: a button of a tool bar that shows the bitmap with its own id
// from the user resource library, drawn at the standard bitmap size, and
// issues its id as a command (WM_COMMAND from a push button) to its owner.
// When the owner is no frame and takes no command, the owner's owner gets it
// (a tool bar passes its buttons' commands on to its frame).

#include "IWindow.h"

#include "ISize.h"

class IToolBarButton : public IWindow {
public:
    IToolBarButton(unsigned long id, IWindow* parent, IWindow* owner);

    // The size at which buttons made from now on draw their bitmaps; 20 by 17
    // until a program sets its own.
    static void setStandardBitmapSize(const ISize& size);
    static ISize standardBitmapSize();
};
