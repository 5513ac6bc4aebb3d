#pragma once
// Splits a command template into words, before any placeholder in it is
// replaced, so that a replaced value stays inside its one word.
//
// Words are separated by runs of blanks and tabs. A double quote starts or
// ends a quoted stretch in which blanks belong to the word; the quotes
// themselves are dropped, so "" is an empty word and a"b c"d is the one word
// ab cd. An unmatched quote runs to the end. Backslashes are plain bytes.

#include "IString.h"

#include <vector>

std::vector<IString> SplitCommandWords(const IString& command);
