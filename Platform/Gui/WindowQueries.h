#pragma once
// What the window system tells about a window by its handle.

#include "IString.h"
#include "IWindowHandle.h"

// The name of the window's class: WC_VALUESET ("#39") for a value set, the
// widget class otherwise; empty when no window has the handle.
IString WindowClassName(const IWindowHandle& handle);

// The window with this id among the descendants of parent, nearest first; 0
// when there is none.
IWindowHandle WindowFromId(const IWindowHandle& parent, unsigned long id);
