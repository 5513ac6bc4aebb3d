#pragma once

#include <QString>

// Presses and releases a key where the keyboard is: in the control that has
// the focus, else in the active window itself, as the window system delivers
// keys; text is what the key types. Then delivers what that posted.
void PressKey(int key, const QString& text = {});
// Types each character of text as its key.
void TypeKeys(const QString& text);
