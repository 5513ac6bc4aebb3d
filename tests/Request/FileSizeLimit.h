#pragma once
// Runs a piece of a test in a forked child whose files may not grow beyond a
// size, so that writes fail part-way as on a full disk.

#include <functional>

// The child ignores the signal that exceeding the limit raises, runs body and
// ends with its result; returns that result, or -1 when the child did not end
// normally.
int RunWithFileSizeLimit(long bytes, const std::function<int()>& body);
