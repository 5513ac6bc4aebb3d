#pragma once
// IScrollBar: a scroll bar, such as a frame's standard scroll bars (found by
// their frame control ids FID_VERTSCROLL and FID_HORZSCROLL). Its slider moves
// only when code moves it, within the bar's range.

#include "IWindow.h"

class IScrollBar : public IWindow {
public:
    // Wraps the scroll bar with this id inside parent; IInvalidParameter when
    // parent holds none.
    IScrollBar(unsigned long id, IWindow* parent);

    IScrollBar& moveScrollBoxTo(unsigned long position);
    unsigned long scrollBoxPosition() const;
    IScrollBar& setScrollBoxRange(unsigned long lowest, unsigned long highest);
};
