#pragma once
// IStaticText: a text that the user cannot change; its text is the window's.
// Code may create one, for instance to paint it itself (IPaintHandler).

#include "IWindow.h"

class IStaticText : public IWindow {
public:
    enum Alignment {
        topLeft, topCenter, topRight,
        centerLeft, centerCenter, centerRight,
        bottomLeft, bottomCenter, bottomRight,
    };

    // Wraps the static text of a dialog.
    IStaticText(unsigned long id, IWindow* parent);
    // A new static text in parent, reporting to owner.
    IStaticText(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect);

    IStaticText& setAlignment(Alignment alignment);
    Alignment alignment() const;
};
