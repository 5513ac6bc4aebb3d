#pragma once
// IInfoArea: the information area of a frame window, a line of text along the
// bottom edge of the frame (the status line). Its text is the window's.

#include "IWindow.h"

class IFrameWindow;

class IInfoArea : public IWindow {
public:
    // frame must have been built from a frame resource or as a plain frame.
    explicit IInfoArea(IFrameWindow* frame, unsigned long id = 0);

    IString text() const override;
    IWindow& setText(const char* text) override;
};
