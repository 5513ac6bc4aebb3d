#pragma once
// Fast walks over the line ends (LF) of a text in memory: counting them is
// what indexing a list costs, so whole spans are counted at once and only the
// span that holds the line end wanted is searched byte by byte.

#include <cstddef>

// The number of LF bytes from from up to end.
size_t CountLineEnds(const char* from, const char* end);

// The position just after the count-th LF from from on (count at least 1),
// or null when fewer lie before end; passed is the number of LF bytes walked
// over (count when found, all of them otherwise) and lastLineStart the
// position after the last of them (from when there was none).
const char* SkipLineEnds(const char* from, const char* end, long count, long* passed, const char** lastLineStart);
