#pragma once
// ICanvas: a plain window that code paints (through an IPaintHandler or its
// presentation space) and that may hold other windows.

#include "IWindow.h"

class ICanvas : public IWindow {
public:
    ICanvas(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect = IRectangle());
};
