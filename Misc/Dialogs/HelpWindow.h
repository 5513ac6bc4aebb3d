#pragma once
// CHelpWindow: a ready-made help window for a frame: the program's help
// library Vesk2.Hlp with help table 156 and a title naming the program, or a
// bare help window that only serves the frame.

#include "IHelpWindow.h"

#include <memory>

class IFrameWindow;

class CHelpWindow {
public:
    // With withSettings not 0 the help window gets the title (string 5018, the
    // program's name, " v" and its version), the help library and table 156;
    // with 0 it gets none of them. Either way it serves frame.
    CHelpWindow(IFrameWindow* frame, int withSettings);
    virtual ~CHelpWindow();

    IHelpWindow* helpWindow() const { return m_helpWindow.get(); }

private:
    std::unique_ptr<IHelpWindow> m_helpWindow;
};
