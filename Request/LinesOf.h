#pragma once
// The lines of a text file that other programs wrote (a request file,
// FILES.BBS), to tell whether a line is there already.

#include "IString.h"

#include <string>
#include <unordered_set>

// Every line of text without its line end, as a mailer reads a request file:
// LF or CR LF ends a line, a CR alone is part of it. A last line without a
// line end counts too, without the CR of a CR LF cut short.
std::unordered_set<std::string> LinesOf(const IString& text);
