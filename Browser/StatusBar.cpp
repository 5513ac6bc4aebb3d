/*
 * Builds the status bar, sized from its font, hands its client area to a canvas of fields, and
 * passes text reads and writes on to those fields after a range check.
 */
#include "StatusBar.h"

#include "StatusBarCanvas.h"
#include "StatusField.h"

#include "IFlyOverHelpHandler.h"
#include "IFont.h"

namespace {

constexpr unsigned long canvasId = 1;
constexpr unsigned long fieldPointSize = 8;
constexpr long heightAboveText = 8;

long BarHeight()
{
    // The text height plus the margin; for instance a baseline extent of 12 gives a bar 20 pixels
    // high.
    return IFont(IFont::helv, fieldPointSize).metrics().maxBaselineExtent + heightAboveText;
}

}  // namespace

CStatusBar::CStatusBar(unsigned long, IFrameWindow* frame)
    : IFrameWindow(0, frame, frame, IRectangle(), Style())
{
    const long height = BarHeight();
    m_canvas = new CStatusBarCanvas(canvasId, this, this, height);
    setClient(m_canvas);
    // The extension gets the same height the canvas was built with, so the fields fill the bar.
    frame->addExtension(this, IFrameWindow::belowClient, static_cast<unsigned long>(height), IFrameWindow::thinLine);
}

CStatusBar::~CStatusBar()
{
    // The bar owns the canvas; deleting it also deletes its fields.
    delete m_canvas;
}

void CStatusBar::UpdateField(int field, const char* text)
{
    if (field >= 0 && field < CStatusBarCanvas::fieldCount)
        m_canvas->Field(field)->setText(text);
}

void CStatusBar::SetFlyOverHelpHandler(IFlyOverHelpHandler& handler)
{
    handler.setLongTextWindow(m_canvas->Field(2));
}

IString CStatusBar::FieldText(int field) const
{
    // An out-of-range field gives an empty string instead of reading outside the field array.
    if (field < 0 || field >= CStatusBarCanvas::fieldCount)
        return IString();
    return m_canvas->Field(field)->text();
}
