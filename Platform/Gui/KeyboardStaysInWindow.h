#pragma once
// KeyboardStaysInWindow: whether the keyboard that a control is losing stays
// in the control's window. The owner of a control and its observers hear of
// the keyboard moving between the controls of a window only: a window lending
// the keyboard for a while (to the help, a message box, another program)
// keeps its control for them, so that a field that tidies its text when the
// user leaves it leaves the text, the cursor and the selection alone then.

class QWidget;

// Asked while control gets its focus-out event: true when the keyboard goes
// to another control of the same window, or to none while that window stays
// the active one.
bool KeyboardStaysInWindow(const QWidget* control);
