#pragma once
// Whether an entry field shows the whole of its text, as the user sees it.

class QLineEdit;

// True when the field's text fits the room the field gives text, so that none
// of it is scrolled out of view.
bool ShowsWholeText(const QLineEdit& field);
