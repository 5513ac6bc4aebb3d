/*
 * Maps the ticks of the primary scale onto a ProgressIndicatorWidget. The widget's range runs from
 * 0 to count - 1, its value is the arm's tick, and tick lengths and texts are stored in the
 * widget. Each unsigned argument passes through AsTick before reaching the widget's int-based
 * interface.
 */
#include "IProgressIndicator.h"

#include "ControlWidget.h"
#include "ProgressIndicatorWidget.h"
#include "TextConversion.h"

#include <algorithm>
#include <climits>

namespace {

// Caps at INT_MAX so a large unsigned value never turns negative as an int: 5 stays 5, and
// anything above INT_MAX becomes INT_MAX.
int AsTick(unsigned long value)
{
    return static_cast<int>(std::min<unsigned long>(value, INT_MAX));
}

}  // namespace

IProgressIndicator::IProgressIndicator(unsigned long id, IWindow* parent) : IWindow(id, parent)
{
    RequireControl<ProgressIndicatorWidget>(*this, "progress indicator");
}

IProgressIndicator& IProgressIndicator::setTicks(unsigned long count)
{
    // Count 10 gives range 0..9. Count 0 gives range 0..0, which ticks() reads back as 1.
    ControlWidget<ProgressIndicatorWidget>(*this)->setRange(0, AsTick(count == 0 ? 0 : count - 1));
    return *this;
}

unsigned long IProgressIndicator::ticks() const
{
    // Maximum plus one: range 0..9 gives 10 ticks.
    return static_cast<unsigned long>(ControlWidget<ProgressIndicatorWidget>(*this)->maximum()) + 1;
}

IProgressIndicator& IProgressIndicator::setTickLength(unsigned long length)
{
    ControlWidget<ProgressIndicatorWidget>(*this)->setTickLength(AsTick(length));
    return *this;
}

unsigned long IProgressIndicator::tickLength() const
{
    return static_cast<unsigned long>(ControlWidget<ProgressIndicatorWidget>(*this)->tickLength());
}

IProgressIndicator& IProgressIndicator::setTickText(unsigned long tick, const char* text)
{
    // Texts are kept by capped tick, so ticks above INT_MAX all share one entry.
    ControlWidget<ProgressIndicatorWidget>(*this)->setTickText(AsTick(tick), ToQString(text));
    return *this;
}

IString IProgressIndicator::tickText(unsigned long tick) const
{
    // Reads back through the same cap as setTickText, so the same tick finds the same text.
    return FromQString(ControlWidget<ProgressIndicatorWidget>(*this)->tickText(AsTick(tick)));
}

IProgressIndicator& IProgressIndicator::moveArmToTick(unsigned long tick)
{
    ControlWidget<ProgressIndicatorWidget>(*this)->setValue(AsTick(tick));
    return *this;
}

unsigned long IProgressIndicator::armTick() const
{
    return static_cast<unsigned long>(ControlWidget<ProgressIndicatorWidget>(*this)->value());
}
