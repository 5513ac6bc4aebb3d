/*
 * The slider is read-only and shows progress, with its own ticks and tick texts below the groove.
 * From the top there are the slider's natural height, a gap, ticks of the set length, another gap
 * and one line of texts. sizeHint reserves these same rows and paintEvent draws them. tickX puts
 * each tick where the arm's centre would stand at that value.
 */
#include "ProgressIndicatorWidget.h"

#include <QPainter>

#include <algorithm>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStylePainter>

namespace {

// Room between the groove, the ticks and their texts.
constexpr int gap = 2;

}  // namespace

ProgressIndicatorWidget::ProgressIndicatorWidget(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::NoTicks);
    setFocusPolicy(Qt::NoFocus);
    // It shows progress; only the program moves the arm.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ProgressIndicatorWidget::setTickLength(int length)
{
    m_tickLength = length;
    updateGeometry();
    update();
}

void ProgressIndicatorWidget::setTickText(int tick, const QString& text)
{
    // Any earlier text for the tick is replaced. The size hint grows by one line once any text
    // exists.
    m_tickTexts[tick] = text;
    updateGeometry();
    update();
}

int ProgressIndicatorWidget::sliderHeight() const
{
    return QSlider::sizeHint().height();
}

QSize ProgressIndicatorWidget::sizeHint() const
{
    const int texts = m_tickTexts.isEmpty() ? 0 : fontMetrics().height() + gap;
    return {QSlider::sizeHint().width(), sliderHeight() + gap + m_tickLength + gap + texts};
}

QSize ProgressIndicatorWidget::minimumSizeHint() const
{
    return {QSlider::minimumSizeHint().width(), sizeHint().height()};
}

int ProgressIndicatorWidget::tickX(int tick) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Measured at the slider's own height, not the widget's, because the rows below hold ticks and
    // texts.
    option.rect.setHeight(sliderHeight());
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // The arm's centre travels the groove width less one arm width, starting half an arm in.
    const int span = groove.width() - handle.width();
    return groove.x() + handle.width() / 2 +
           QStyle::sliderPositionFromValue(minimum(), maximum(), tick, span, option.upsideDown);
}

void ProgressIndicatorWidget::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.rect.setHeight(sliderHeight());
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    painter.drawComplexControl(QStyle::CC_Slider, option);

    painter.setPen(palette().color(QPalette::WindowText));
    const int tickTop = sliderHeight() + gap;
    // One tick is drawn for each integer value from minimum to maximum, and a length of 0 draws
    // none.
    for (int tick = minimum(); tick <= maximum() && m_tickLength > 0; ++tick)
        painter.drawLine(tickX(tick), tickTop, tickX(tick), tickTop + m_tickLength - 1);
    const int textTop = tickTop + m_tickLength + gap;
    const int textHeight = fontMetrics().height();
    for (auto text = m_tickTexts.cbegin(); text != m_tickTexts.cend(); ++text) {
        const int width = fontMetrics().horizontalAdvance(text.value());
        // Each text is centred on its tick but kept inside the widget; a text wider than the
        // widget starts at 0.
        const int left = std::clamp(tickX(text.key()) - width / 2, 0, std::max(0, this->width() - width));
        painter.drawText(QRect(left, textTop, width, textHeight), Qt::AlignCenter, text.value());
    }
}
