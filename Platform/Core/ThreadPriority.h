#pragma once
// The scheduling priority of the calling thread, given as an OS/2 priority
// class (1 idle time, 2 regular, 3 time-critical, 4 foreground server) and a
// level: a change within the class from -31 (lowest) to 31 (highest).
//
// Linux lets an unprivileged thread lower its own priority but not raise it
// again, so the pair maps onto what may only lower it:
// - the class: idle time becomes SCHED_IDLE (the thread runs only when nothing
//   else wants the processor); every other class keeps the normal policy,
//   since the real-time ones need rights a user program does not have;
// - the level: its negative half spreads evenly over the nice values from the
//   thread's present one up to 19 (-31 gives 19), with whole values rounded
//   down; 0 and above leave the nice value as it is, since a lower one would
//   be a priority the process may not have. Under SCHED_IDLE the nice value
//   is set all the same, though Linux does not weigh it there.
// A level outside -31 to 31 counts as the nearer end.

constexpr int threadPrioIdle = 1;
constexpr int threadPrioRegular = 2;
constexpr int threadPrioTimeCritical = 3;
constexpr int threadPrioForegroundServer = 4;

// True when the system took the setting (or there was nothing to change).
bool SetCurrentThreadPriority(int priorityClass, int level);
