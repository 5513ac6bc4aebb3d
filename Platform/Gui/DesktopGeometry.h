#pragma once
// DesktopGeometry: the screens that make up the desktop, for windows that
// restore a rectangle stored on another day, maybe with other screens.

#include "IRectangle.h"

// The frame rectangle (origin at the lower left of the primary screen) moved,
// and made smaller where it is larger, so that all of it lies in the work area
// of the screen it overlaps most. A rectangle on no screen comes back to the
// lower left corner of the primary screen's work area.
IRectangle FitOnScreen(const IRectangle& rect);
// The size of the primary screen.
ISize PrimaryScreenSize();
