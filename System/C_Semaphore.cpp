/*
 * Gives the time-out constants their values: 0 returns at once, -1 waits without limit.
 */
#include "C_Semaphore.h"

const long C_Semaphore::immediateReturn = 0;
const long C_Semaphore::indefiniteWait = -1;
