#pragma once
// IPushButton: a push button of a dialog; pressing it issues its id as a
// command (WM_COMMAND) to its owner, the dialog.

#include "IWindow.h"

class IPushButton : public IWindow {
public:
    IPushButton(unsigned long id, IWindow* parent);

    // Presses the button as the user would.
    IPushButton& click();
};
