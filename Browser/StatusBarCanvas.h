#pragma once
// CStatusBarCanvas: the client of a browser's status bar. It holds the three
// fields side by side, paints the space around them pale grey, and gives the
// last field whatever width the first two leave.

#include "ICanvas.h"
#include "IHandler.h"

#include <array>

class CStatusField;

class CStatusBarCanvas : public ICanvas, public IHandler {
public:
    static constexpr int fieldCount = 3;

    // The fields from x 0, 105 and 185, 105, 80 and 400 pixels wide, as high
    // as the canvas, in Helv at 8 points.
    CStatusBarCanvas(unsigned long id, IWindow* parent, IWindow* owner, long height);
    ~CStatusBarCanvas() override;

    CStatusField* Field(int field) const { return m_fields[static_cast<size_t>(field)]; }

protected:
    bool dispatchHandlerEvent(IEvent& event) override;

private:
    std::array<CStatusField*, fieldCount> m_fields{};
};
