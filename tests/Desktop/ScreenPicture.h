#pragma once
// Pictures of the test's screen, for a look by eye.

// Writes the whole screen as it is now to $VESK_SCREENSHOT_DIR/name.png when
// that is set; nothing otherwise.
void SaveScreen(const char* name);
