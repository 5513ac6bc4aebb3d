#pragma once
// CStatusField: one field of a browser's status bar: a static text that paints
// itself as a sunken pale grey panel with its text in black.

#include "IPaintHandler.h"
#include "IStaticText.h"

class CStatusField : public IStaticText, public IPaintHandler {
public:
    CStatusField(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect);
    ~CStatusField() override;

protected:
    bool paintWindow(IPaintEvent& event) override;
};
