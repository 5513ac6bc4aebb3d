#pragma once
// FramePlacement: places a top-level window by the rectangle of its whole
// frame, the window manager's decoration included, and measures it the same
// way, so that a rectangle stored on closing puts the window back exactly.
//
// The decoration is the window manager's: its size is known only once it has
// framed a window. Until then the last decoration measured stands in, and a
// window placed before it was framed is placed again once it is.

class QRect;
class QWidget;

// Places the window so that its frame covers frame (Qt's coordinates, origin
// at the top left of the primary screen).
void PlaceFrame(QWidget* window, const QRect& frame);
// The rectangle the window's frame covers: measured once the window manager
// has framed it, before that its own rectangle with the decoration it will get.
QRect FrameRect(const QWidget* window);
