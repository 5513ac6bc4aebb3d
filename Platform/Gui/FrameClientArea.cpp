/*
 * Gives a QMainWindow frame a central area. The client sits in a grid beside optional scroll bars,
 * and fixed-height extensions stack beneath it. Scroll-bar actions and wheel turns become
 * WM_VSCROLL and WM_HSCROLL events, which are dispatched to the frame's WindowData.
 */
#include "FrameClientArea.h"

#include "WindowData.h"
#include "WindowMessages.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QMainWindow>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cstdlib>

namespace {

// Actions without a scroll command, such as jumps to the minimum or maximum, give 0, which report
// drops.
unsigned short CommandOf(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderMove: return SB_SLIDERTRACK;
    default: return 0;
    }
}

}  // namespace

FrameClientArea* FrameClientArea::of(QWidget* frame)
{
    auto* main = qobject_cast<QMainWindow*>(frame);
    if (!main)
        return nullptr;
    if (auto* area = dynamic_cast<FrameClientArea*>(main->centralWidget()))
        return area;
    // An existing central widget is taken out without being deleted and placed into the new area
    // as its client.
    QWidget* client = main->takeCentralWidget();
    auto* area = new FrameClientArea(main);
    main->setCentralWidget(area);
    if (client)
        area->setClient(client);
    return area;
}

FrameClientArea::FrameClientArea(QMainWindow* frame)
    : m_frame(frame), m_rows(new QVBoxLayout(this)), m_grid(new QGridLayout)
{
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    m_rows->addLayout(m_grid, 1);
}

void FrameClientArea::setClient(QWidget* client)
{
    // A replaced client is removed from the grid and hidden, but not deleted.
    if (m_client && m_client != client) {
        m_grid->removeWidget(m_client);
        m_client->hide();
    }
    m_client = client;
    if (client)
        m_grid->addWidget(client, 0, 0);
}

void FrameClientArea::addScrollBars(bool vertical, bool horizontal)
{
    if (vertical) {
        // The client sits at grid cell (0,0), the vertical bar at (0,1) and the horizontal bar at
        // (1,0). Only the vertical bar is kept, for the wheel.
        m_vertical = makeScrollBar(Qt::Vertical, FID_VERTSCROLL);
        m_grid->addWidget(m_vertical, 0, 1);
    }
    if (horizontal)
        m_grid->addWidget(makeScrollBar(Qt::Horizontal, FID_HORZSCROLL), 1, 0);
}

QScrollBar* FrameClientArea::makeScrollBar(Qt::Orientation orientation, unsigned long id)
{
    auto* bar = new QScrollBar(orientation, this);
    bar->setProperty("id", static_cast<qulonglong>(id));
    bar->setRange(0, 100);
    bar->setPageStep(10);
    bar->setFocusPolicy(Qt::NoFocus);
    const unsigned long message = orientation == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
    // The frame may be gone when a bar's signal fires; report then sends nothing.
    QPointer<QWidget> frame(m_frame);
    auto report = [frame, message, id](int position, unsigned short command) {
        WindowData* target = frame ? WindowData::find(frame) : nullptr;
        if (!target || command == 0)
            return;
        IEvent event(target->handle(), message, IEventParameter1(static_cast<unsigned short>(id), 0),
                     IEventParameter2(static_cast<unsigned short>(position), command));
        target->dispatch(event);
    };
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar, report](int action) {
        const unsigned short command = CommandOf(action);
        if (command == SB_SLIDERTRACK) {
            report(bar->sliderPosition(), command);
            return;
        }
        // Line and page commands only report; the receiver moves the slider.
        bar->setSliderPosition(bar->value());
        report(bar->value(), command);
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar,
                     [bar, report] { report(bar->sliderPosition(), SB_SLIDERPOSITION); });
    return bar;
}

void FrameClientArea::wheelEvent(QWheelEvent* event)
{
    if (!m_vertical) {
        // Without a vertical bar the wheel event is ignored, so Qt passes it on to the parent.
        event->ignore();
        return;
    }
    // m_wheelRest keeps partial deltas from fine-grained wheels. Two deltas of 60 make one
    // 120-unit notch. With 3 lines per notch, a delta of 240 gives 6 line steps.
    m_wheelRest += event->angleDelta().y();
    const int notches = m_wheelRest / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRest -= notches * QWheelEvent::DefaultDeltasPerStep;
    // Turned away from the user, the wheel scrolls up.
    const auto action = notches > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd;
    const int lines = std::abs(notches) * QApplication::wheelScrollLines();
    for (int line = 0; line < lines; ++line)
        m_vertical->triggerAction(action);
    event->accept();
}

void FrameClientArea::addExtensionBelow(QWidget* extension, int height, bool separated)
{
    if (separated) {
        // The optional separator is a one-pixel plain line above the extension.
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        line->setFixedHeight(1);
        m_rows->addWidget(line);
    }
    // The extension is reparented into the area and added below the grid at a fixed height, then
    // shown.
    extension->setParent(this);
    extension->setFixedHeight(height);
    m_rows->addWidget(extension);
    extension->show();
}
