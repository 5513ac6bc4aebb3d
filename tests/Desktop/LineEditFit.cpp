#include "LineEditFit.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The blank that QLineEdit keeps on either side of its text, inside the text rectangle.
constexpr int textPadding = 2;

}  // namespace

bool ShowsWholeText(const QLineEdit& field)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    const QRect room = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field)
                           .marginsRemoved(field.textMargins());
    return field.fontMetrics().horizontalAdvance(field.text()) <= room.width() - 2 * textPadding;
}
