/*
 * Creates the three status fields at fixed offsets and keeps them laid out as the canvas changes
 * size, painting its own background. The canvas registers itself as its own handler, so
 * dispatchHandlerEvent sees its paint and size messages. The fieldPlaces table serves both the
 * first placement and every later one.
 */
#include "StatusBarCanvas.h"

#include "StatusField.h"

#include "IFont.h"
#include "IPaintEvent.h"
#include "WindowMessages.h"

#include <algorithm>

namespace {

struct FieldPlace {
    unsigned long id;
    long x;
    long width;
};
// Each x is the previous x plus its width (0 + 105 = 105, 105 + 80 = 185), so the fields touch
// without a gap.
constexpr FieldPlace fieldPlaces[CStatusBarCanvas::fieldCount] = {{1, 0, 105}, {2, 105, 80}, {3, 185, 400}};
constexpr unsigned long fieldPointSize = 8;
constexpr IColor paleGrey(204, 204, 204);

}  // namespace

CStatusBarCanvas::CStatusBarCanvas(unsigned long id, IWindow* parent, IWindow* owner, long height)
    : ICanvas(id, parent, owner)
{
    for (int i = 0; i < fieldCount; ++i) {
        const FieldPlace& place = fieldPlaces[i];
        auto* field = new CStatusField(place.id, this, this, IRectangle(place.x, 0, place.x + place.width, height));
        field->setFont(IFont(IFont::helv, fieldPointSize));
        m_fields[static_cast<size_t>(i)] = field;
    }
    handleEventsFor(this);
}

CStatusBarCanvas::~CStatusBarCanvas()
{
    // Handling stops before the fields go, so no event reaches a deleted field.
    stopHandlingEventsFor(this);
    for (CStatusField* field : m_fields)
        delete field;
}

bool CStatusBarCanvas::dispatchHandlerEvent(IEvent& event)
{
    if (event.eventId() == WM_PAINT) {
        IPaintEvent(event).clearBackground(paleGrey);
        // True marks the paint as done, so no default painting follows.
        return true;
    }
    if (event.eventId() == WM_SIZE) {
        // Fields stand from the bottom edge, so they are placed again whenever
        // the height changes too; the last one takes the rest of the width.
        const long width = event.parameter2().number1();
        const long height = event.parameter2().number2();
        for (int i = 0; i < fieldCount; ++i) {
            const FieldPlace& place = fieldPlaces[i];
            // For example, a width of 500 gives the last field 500 - 185 = 315 pixels; a width of
            // 150 gives max(-35, 0) = 0, never a negative width.
            const long fieldWidth = i == fieldCount - 1 ? std::max(width - place.x, 0L) : place.width;
            m_fields[static_cast<size_t>(i)]->moveSizeTo(IRectangle(place.x, 0, place.x + fieldWidth, height));
        }
    }
    // A size message also ends here with false, so its default processing still runs.
    return false;
}
