#pragma once
// ProgressIndicatorWidget: the Qt widget of a progress indicator, a slider
// that only shows a position: the user cannot move its arm. Below the groove
// it draws the ticks of its primary scale (values minimum to maximum) with
// their own length and the texts given to single ticks. A dialog template
// names the class; the range comes from its minimum and maximum.

#include <QMap>
#include <QSlider>
#include <QString>

class ProgressIndicatorWidget : public QSlider {
    Q_OBJECT

public:
    explicit ProgressIndicatorWidget(QWidget* parent = nullptr);

    void setTickLength(int length);
    int tickLength() const { return m_tickLength; }
    void setTickText(int tick, const QString& text);
    QString tickText(int tick) const { return m_tickTexts.value(tick); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The height of the slider part above the ticks.
    int sliderHeight() const;
    // The x position of a tick's value on the groove.
    int tickX(int tick) const;

    int m_tickLength = 0;
    QMap<int, QString> m_tickTexts;
};
