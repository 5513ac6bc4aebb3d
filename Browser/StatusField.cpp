/*
 * Paints each status field itself, replacing the static text's own drawing: a pale grey face, a
 * frame of two darker and two lighter edges, and the text on top.
 */
#include "StatusField.h"

#include "IFont.h"
#include "IPresSpaceHandle.h"

namespace {

constexpr IColor faceColor(204, 204, 204);
constexpr IColor shadowColor(131, 131, 131);
constexpr IColor lightColor(255, 255, 255);
constexpr long textLeft = 5;
constexpr long baselineAboveDescender = 3;

}  // namespace

CStatusField::CStatusField(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect)
    : IStaticText(id, parent, owner, rect)
{
    IPaintHandler::handleEventsFor(this);
}

CStatusField::~CStatusField()
{
    IPaintHandler::stopHandlingEventsFor(this);
}

bool CStatusField::paintWindow(IPaintEvent& event)
{
    const IPresSpaceHandle space = event.presSpaceHandle();
    const long w = size().width();
    const long h = size().height();
    // Filling the whole face first wipes the previous text before the new one is drawn.
    space.fillRect(IRectangle(0, 0, w, h), faceColor);
    space.setColor(shadowColor);
    // The darker edges meet at (3, h-3) and the lighter ones at (w-4, 2), inset from the border;
    // this shading gives the sunken look.
    space.drawLine(IPoint(3, 2), IPoint(3, h - 3));
    space.drawLine(IPoint(3, h - 3), IPoint(w - 4, h - 3));
    space.setColor(lightColor);
    space.drawLine(IPoint(w - 4, h - 3), IPoint(w - 4, 2));
    space.drawLine(IPoint(3, 2), IPoint(w - 4, 2));
    space.setFont(font());
    space.setColor(IColor::black);
    // The baseline sits 3 pixels above the font's deepest descender; with a descender of 2 it is
    // at y 5, so descenders stay clear of the line at y 2.
    space.drawString(IPoint(textLeft, space.fontMetrics().maxDescender + baselineAboveDescender), text());
    return true;
}
