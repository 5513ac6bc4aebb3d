#include "TimeFormat.h"

#include <vector>

IString FormatTime(const char* format, const std::tm& fields)
{
    // strftime gives 0 both for an empty result and for a buffer too small.
    for (std::size_t size = 64; size <= 64 * 1024; size *= 4) {
        std::vector<char> buffer(size);
        std::size_t length = std::strftime(buffer.data(), size, format, &fields);
        if (length > 0)
            return IString(buffer.data(), length);
    }
    return IString();
}
