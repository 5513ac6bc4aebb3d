#pragma once
// DesktopGeometry: the screens that make up the desktop, for windows that
// restore a rectangle stored on another day, maybe with other screens.

#include "IRectangle.h"

// Whether any part of a desktop rectangle (origin at the lower left of the
// primary screen) lies on a screen that is present now.
bool IsOnAnyScreen(const IRectangle& rect);
// The size of the primary screen.
ISize PrimaryScreenSize();
