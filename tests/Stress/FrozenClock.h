#pragma once
// FrozenClock: the wall clock of the stress program, held at one moment by
// taking the place of the C library's time, gettimeofday and clock_gettime.
// Names that writers make from the clock (TIC files, netmail messages, list
// files), and the calls by which they find a name taken, are then the same
// in every run, so that a crash point hits the same call each time. The
// clocks that measure intervals (timeouts, waits) run on.

#include <ctime>

// From now on the wall clock stands at when.
void FreezeWallClock(std::time_t when);
