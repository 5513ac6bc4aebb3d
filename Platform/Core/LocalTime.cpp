/*
 * Wraps localtime_r and answers an all-zero tm when the conversion fails.
 */
#include "LocalTime.h"

std::tm LocalTime(std::time_t when)
{
    std::tm local{};
    if (!localtime_r(&when, &local))
        return std::tm{};
    return local;
}

std::tm LocalTimeNow()
{
    return LocalTime(std::time(nullptr));
}
