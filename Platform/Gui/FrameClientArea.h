#pragma once
// FrameClientArea: the part of a frame window inside its menu bar and tool
// bars: the client window, the frame's standard scroll bars beside and below
// it, and frame extensions below them (a status bar). It is the central
// widget of the frame's QMainWindow, made when a frame first needs one.
// The scroll bars carry the frame control ids of Presentation Manager and
// report to the frame as WM_VSCROLL and WM_HSCROLL: parameter 1 the scroll
// bar's id, parameter 2 the slider position (low half) and the scroll command
// (high half). They leave their slider where it is on line and page commands;
// the receiver moves it. The mouse wheel over the client does what the
// vertical scroll bar's arrows do: a notch is as many line commands as the
// desktop's wheel setting says (three unless the user changed it).

#include <QWidget>

class QGridLayout;
class QMainWindow;
class QScrollBar;
class QVBoxLayout;
class QWheelEvent;

// Frame control ids of the scroll bars.
constexpr unsigned long FID_VERTSCROLL = 0x8006;
constexpr unsigned long FID_HORZSCROLL = 0x8007;

// Scroll commands (WM_VSCROLL, WM_HSCROLL: high half of parameter 2).
constexpr unsigned short SB_LINEUP = 1;
constexpr unsigned short SB_LINEDOWN = 2;
constexpr unsigned short SB_PAGEUP = 3;
constexpr unsigned short SB_PAGEDOWN = 4;
constexpr unsigned short SB_SLIDERTRACK = 5;
constexpr unsigned short SB_SLIDERPOSITION = 6;
constexpr unsigned short SB_LINELEFT = SB_LINEUP;
constexpr unsigned short SB_LINERIGHT = SB_LINEDOWN;
constexpr unsigned short SB_PAGELEFT = SB_PAGEUP;
constexpr unsigned short SB_PAGERIGHT = SB_PAGEDOWN;

class FrameClientArea : public QWidget {
public:
    // The area of a frame, made and installed on first use; null when the
    // frame is no QMainWindow.
    static FrameClientArea* of(QWidget* frame);

    void setClient(QWidget* client);
    QWidget* client() const { return m_client; }
    // Scroll bars from 0 to 100, to the right of and below the client.
    void addScrollBars(bool vertical, bool horizontal);
    // A window below the client (and its horizontal scroll bar), at a fixed
    // height, with a thin line above it when separated.
    void addExtensionBelow(QWidget* extension, int height, bool separated);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    explicit FrameClientArea(QMainWindow* frame);
    QScrollBar* makeScrollBar(Qt::Orientation orientation, unsigned long id);

    QWidget* m_frame;
    QVBoxLayout* m_rows;
    QGridLayout* m_grid;
    QWidget* m_client = nullptr;
    QScrollBar* m_vertical = nullptr;
    // What a fine-grained wheel turned short of a whole notch so far.
    int m_wheelRest = 0;
};
