#include "FuelBarControl.h"

#include "IFont.h"
#include "IPresSpaceHandle.h"

namespace {

constexpr unsigned long fontPointSize = 7;

// The width of the bar for a value of 1 to 100 on a control width pixels wide,
// rounded to the nearest pixel in single precision.
long barWidthOf(long width, int percent)
{
    return static_cast<long>(static_cast<float>(width) * static_cast<float>(percent) / 100.0f + 0.5f);
}

}  // namespace

CFuelBarControl::CFuelBarControl(const IResourceId& id, IWindow* parent, IWindow* owner, const IRectangle& rect)
    : IStaticText(id.id(), parent, owner, rect), m_creationSize(rect.size())
{
    setFont(IFont(IFont::helv, fontPointSize));
    handleEventsFor(this);
}

CFuelBarControl::~CFuelBarControl()
{
    stopHandlingEventsFor(this);
}

void CFuelBarControl::SetPercent(int percent)
{
    if (percent < 0)
        return;
    m_percent = percent;
    refresh();
}

bool CFuelBarControl::paintWindow(IPaintEvent& event)
{
    const IPresSpaceHandle space = event.presSpaceHandle();
    const long width = size().width();
    const long height = size().height();

    space.drawBox(IPoint(0, 0), IPoint(width - 1, height - 1), m_faceColor, IColor::black);
    space.setColor(IColor::darkGray);
    space.drawLine(IPoint(0, 0), IPoint(0, height - 1));
    space.drawLine(IPoint(0, height - 1), IPoint(width - 1, height - 1));
    space.setColor(IColor::white);
    space.drawLine(IPoint(width - 1, height - 1), IPoint(width - 1, 0));
    space.drawLine(IPoint(0, 0), IPoint(width - 1, 0));

    if (m_percent > 0) {
        const bool overflow = m_percent > 100;
        const long barRight = (overflow ? width : barWidthOf(width, m_percent)) - 2;
        // A bar narrower than one pixel is not drawn at all: its corners would
        // swap and paint a column where no bar belongs.
        if (barRight >= 1 && height - 2 >= 2)
            space.drawBox(IPoint(1, 2), IPoint(barRight, height - 2), overflow ? m_overflowColor : m_barColor);
    }

    const IString text = PercentText();
    space.setFont(font());
    space.setColor(m_textColor);
    const long x = (width - space.textWidth(text)) / 2;
    space.drawString(IPoint(x, space.fontMetrics().maxDescender + 1), text);
    return true;
}
