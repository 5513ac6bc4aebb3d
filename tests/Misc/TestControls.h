#pragma once
// Controls placed in a frame window as a dialog template would hold them, for
// the tests of the core library's control classes.

#include "IWindow.h"

class QComboBox;
class QLineEdit;

QLineEdit* AddEntryField(IWindow& frame, unsigned long id);
QComboBox* AddComboBox(IWindow& frame, unsigned long id, bool editable);
