#pragma once
// The directory of the running executable, where the files and helper
// programs that come with it lie.

#include <string>

// Ends in "/"; empty when the system does not tell.
std::string ExecutableDirectory();
