#pragma once
// Presentation parameters: colours that code sets on a window for its painting,
// by the window system's ids (IWindow::setColor). Where a window has none set
// for an area, it paints the area in the matching system colour (IGUIColor).

constexpr unsigned long PP_FOREGROUNDCOLOR = 1;
constexpr unsigned long PP_BACKGROUNDCOLOR = 3;
constexpr unsigned long PP_HILITEBACKGROUNDCOLOR = 7;
constexpr unsigned long PP_BORDERCOLOR = 13;
