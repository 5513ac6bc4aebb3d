#include "ThreadPriority.h"

#include <algorithm>
#include <cerrno>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int lowestLevel = -31;
constexpr int lowestNice = 19;

// getpriority may return -1 as a value: errno tells it from a failure.
bool currentNice(int* nice)
{
    errno = 0;
    *nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    return errno == 0;
}

// A level below 0 lowers the thread's priority: it raises the nice value.
bool raiseNiceFor(int level)
{
    int nice = 0;
    if (!currentNice(&nice))
        return false;
    const int below = -std::clamp(level, lowestLevel, 0);
    const int wanted = nice + below * (lowestNice - nice) / -lowestLevel;
    if (wanted <= nice)
        return true;
    return setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), wanted) == 0;
}

}  // namespace

bool SetCurrentThreadPriority(int priorityClass, int level)
{
    bool accepted = true;
    if (priorityClass == threadPrioIdle) {
        sched_param parameter{};
        parameter.sched_priority = 0;
        accepted = pthread_setschedparam(pthread_self(), SCHED_IDLE, &parameter) == 0;
    }
    return raiseNiceFor(level) && accepted;
}
