#pragma once
// The scheduling priority of the calling thread, given as an OS/2 priority
// class (1 idle time, 2 regular, 3 time-critical, 4 foreground server) and a
// level within it (0 to 31). Linux lets an unprivileged thread only lower
// its own priority: the idle class runs the thread only when nothing else
// wants the processor; every other class keeps the normal scheduling, since
// raising it needs rights that a user program does not have. The level has
// no counterpart and is ignored.

constexpr int threadPrioIdle = 1;
constexpr int threadPrioRegular = 2;
constexpr int threadPrioTimeCritical = 3;
constexpr int threadPrioForegroundServer = 4;

// True when the system took the setting (or there was nothing to change).
bool SetCurrentThreadPriority(int priorityClass, int level);
