#pragma once
// The lines of a text file that other programs wrote (a request file,
// FILES.BBS), to tell whether a line is there already.

#include "IString.h"

#include <string>
#include <unordered_set>

// Every line of text without its line end (LF, CR LF or a CR alone); a last
// line without a line end counts too.
std::unordered_set<std::string> LinesOf(const IString& text);
