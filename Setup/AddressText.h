#pragma once
// Whether a typed text is a FidoNet address, complete or partial as the
// address fields complete it: [[zone:]net/]node[.point] or .point alone,
// optionally followed by @domain, each number at most 65535, blanks around
// it allowed. Anything else would be read as some other address (letters
// count as 0, large numbers wrap), so the own-address fields refuse it.

#include "IString.h"

bool IsAddressText(const IString& text);
