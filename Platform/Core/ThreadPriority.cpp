#include "ThreadPriority.h"

#include <pthread.h>
#include <sched.h>

bool SetCurrentThreadPriority(int priorityClass, int /*level*/)
{
    if (priorityClass != threadPrioIdle)
        return true;
    sched_param parameter{};
    parameter.sched_priority = 0;
    return pthread_setschedparam(pthread_self(), SCHED_IDLE, &parameter) == 0;
}
