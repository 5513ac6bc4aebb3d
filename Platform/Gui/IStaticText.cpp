/*
 * Wraps or creates a QLabel that shows plain text, and maps the nine positions of the Alignment
 * enum onto Qt alignment flags in the enum's order.
 */
#include "IStaticText.h"

#include "ControlWidget.h"
#include "WindowData.h"

#include <QLabel>

namespace {

// Indexed by Alignment, with rows by vertical place (top, center, bottom) and columns by
// horizontal place (left, center, right). For example, centerRight is index 5, AlignVCenter |
// AlignRight.
constexpr Qt::Alignment alignments[] = {
    Qt::AlignTop | Qt::AlignLeft,     Qt::AlignTop | Qt::AlignHCenter,     Qt::AlignTop | Qt::AlignRight,
    Qt::AlignVCenter | Qt::AlignLeft, Qt::AlignVCenter | Qt::AlignHCenter, Qt::AlignVCenter | Qt::AlignRight,
    Qt::AlignBottom | Qt::AlignLeft,  Qt::AlignBottom | Qt::AlignHCenter,  Qt::AlignBottom | Qt::AlignRight,
};

}  // namespace

IStaticText::IStaticText(unsigned long id, IWindow* parent) : IWindow(id, parent)
{
    RequireControl<QLabel>(*this, "static text");
    // Plain text, so text with markup characters shows as typed rather than being read as rich
    // text.
    ControlWidget<QLabel>(*this)->setTextFormat(Qt::PlainText);
}

IStaticText::IStaticText(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect)
{
    IASSERTPARM(parent != nullptr && parent->widget() != nullptr);
    auto* label = new QLabel(parent->widget());
    label->setTextFormat(Qt::PlainText);
    // The wrapper owns the label it made, so destroying the wrapper destroys the window.
    bind(label, true);
    setId(id);
    if (owner)
        data()->setOwner(WindowData::find(owner->handle()));
    if (!rect.isEmpty())
        moveSizeTo(rect);
    label->show();
}

IStaticText& IStaticText::setAlignment(Alignment alignment)
{
    ControlWidget<QLabel>(*this)->setAlignment(alignments[alignment]);
    return *this;
}

IStaticText::Alignment IStaticText::alignment() const
{
    Qt::Alignment current = ControlWidget<QLabel>(*this)->alignment();
    for (int i = 0; i < static_cast<int>(std::size(alignments)); ++i) {
        // Only the horizontal and vertical bits are compared, so extra flags such as AlignAbsolute
        // don't prevent a match.
        if ((current & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) == alignments[i])
            return static_cast<Alignment>(i);
    }
    // A combination outside the table, such as AlignJustify, reads as centerLeft.
    return centerLeft;
}
