#pragma once
// IGUIColor: a colour of the system's scheme for window parts, as the desktop
// paints them at the moment it is asked.

#include "IColor.h"

class IGUIColor : public IColor {
public:
    enum SysColor {
        windowFrame,       // the frames around windows and controls
        windowText,        // text in a window
        window,            // the background of a window
        hiliteBackground,  // the background of selected items
    };

    explicit IGUIColor(SysColor color);
};
