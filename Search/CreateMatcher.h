#pragma once
// CreateMatcher: the matcher for one search term as a search request asks
// for it: approximate when errors are allowed (whatever the other flags say),
// else a regular expression when that flag is set, else a plain substring;
// case ignored when the request says so.

#include "GenericSearch.h"
#include "SearchInfo.h"

#include <memory>

std::unique_ptr<CGenericSearch> CreateMatcher(const CSearchInfo& info, const char* term);

// False when the term in slot is a regular expression that does not compile:
// it matches no line, and a search with it would pass for one that found
// nothing.
bool TermCompiles(const CSearchInfo& info, int slot);
