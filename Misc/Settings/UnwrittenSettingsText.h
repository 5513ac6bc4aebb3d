#pragma once
// Why the settings could not be saved, in the program's words.

#include "IString.h"

class CConfig;

// The message that settings' last Write did not write Vesk2.Cfg: the path,
// an empty line, the statement and, on a line of its own, why: what
// WriteErrorText says (FileErrorText.h), or that Vesk/2 could not read the
// file at start and so leaves it alone.
IString UnwrittenSettingsText(const CConfig& settings);
