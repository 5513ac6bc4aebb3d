#pragma once
// FramePlacement: places a top-level window by the rectangle of its whole
// frame, the window manager's decoration included, and measures it the same
// way, so that a rectangle stored on closing puts the window back exactly.
//
// The frame is measured as the X server has it, from what the window manager
// says: the decoration it announces (_NET_FRAME_EXTENTS), else the frame window
// it put around the client. The decoration's size is known only once the
// window manager has framed a window: until then the last decoration measured
// stands in, and a window placed before it was framed is placed again once it is.

class QRect;
class QWidget;

// What a placement asks of the frame: to cover the rectangle, or only to
// begin at its top left, the window keeping the size its contents gave it.
enum class FramePlacing { placeAndSize, placeOnly };

// Places the window so that its frame covers frame (Qt's coordinates, origin
// at the top left of the primary screen).
void PlaceFrame(QWidget* window, const QRect& frame, FramePlacing placing = FramePlacing::placeAndSize);
// The rectangle the window's frame covers: measured while the window manager
// shows it framed; else where it was placed, or where it was framed last; for
// a window never placed nor framed its own rectangle with the decoration it
// will get.
QRect FrameRect(QWidget* window);
