#pragma once

#include "IString.h"

#include <initializer_list>
#include <vector>

// The argument vector of a program start, written as a list of words.
std::vector<IString> Command(std::initializer_list<const char*> words);
