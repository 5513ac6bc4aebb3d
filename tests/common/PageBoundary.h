#pragma once
// Content that ends at a page boundary of its file, where a kill stops one of
// the program's appends: whole lines put before the text bring it there.

#include <string>
#include <unistd.h>

inline std::string EndingAtAPageBoundary(const std::string& text)
{
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::size_t filler = page - text.size() % page;
    if (filler < 2)
        filler += page;
    return std::string(filler - 2, '-') + "\r\n" + text;
}
