/*
 * Turns the lines of one page into NUL-terminated texts, each built only when it is first asked
 * for. After the reader fills the byte buffer, holdBytes forgets every cached start and text. line
 * then asks lineStart for the line's start, copies the line without CR into its slot and marks the
 * slot filled. lineStart caches each start it finds, using a known neighbour when there is one.
 * After holdSlots every slot counts as filled, so line returns the slots as the reader wrote them.
 */
#include "LinePage.h"

#include "LineEnds.h"

#include <algorithm>
#include <cstring>

void CLinePage::holdBytes(long length, int count)
{
    m_holdsBytes = true;
    m_length = length;
    m_lines = count;
    m_startKnown.reset();
    m_slotFilled.reset();
    m_starts[0] = 0;
    m_startKnown.set(0);
}

void CLinePage::holdSlots(int count)
{
    m_holdsBytes = false;
    m_lines = count;
    // The start bits are not touched here, because line never reaches lineStart while every slot
    // is marked filled.
    m_slotFilled.set();
}

uint32_t CLinePage::lineStart(int index)
{
    if (m_startKnown.test(static_cast<size_t>(index)))
        return m_starts[index];
    const char* bytes = m_bytes.data();
    uint32_t start;
    if (index > 0 && m_startKnown.test(static_cast<size_t>(index - 1))) {
        // The line after a known one (stepping down).
        const char* end = static_cast<const char*>(
            std::memchr(bytes + m_starts[index - 1], '\n', static_cast<size_t>(m_length - m_starts[index - 1])));
        // Without a further LF the line starts at the end of the bytes, so a line beyond the last
        // one comes out empty.
        start = end ? static_cast<uint32_t>(end + 1 - bytes) : static_cast<uint32_t>(m_length);
    } else if (index + 1 < m_lines && m_startKnown.test(static_cast<size_t>(index + 1))) {
        // The line before a known one (stepping up): the LF before its LF.
        const uint32_t next = m_starts[index + 1];
        const void* end = next >= 2 ? memrchr(bytes, '\n', next - 1) : nullptr;
        start = end ? static_cast<uint32_t>(static_cast<const char*>(end) + 1 - bytes) : 0;
    } else {
        int known = index;
        while (!m_startKnown.test(static_cast<size_t>(known)))
            --known;
        long passed = 0;
        const char* after = nullptr;
        const char* found = SkipLineEnds(bytes + m_starts[known], bytes + m_length, index - known, &passed, &after);
        start = static_cast<uint32_t>((found ? found : bytes + m_length) - bytes);
    }
    m_starts[index] = start;
    m_startKnown.set(static_cast<size_t>(index));
    return start;
}

const char* CLinePage::line(int index)
{
    if (m_slotFilled.test(static_cast<size_t>(index)))
        return m_slots[index];
    const char* bytes = m_bytes.data();
    const uint32_t start = lineStart(index);
    const char* from = bytes + start;
    const char* lineEnd = static_cast<const char*>(std::memchr(from, '\n', static_cast<size_t>(m_length - start)));
    if (!lineEnd)
        lineEnd = bytes + m_length;
    // CR is dropped wherever it stands; a line is cut after 128 characters.
    char* slot = m_slots[index];
    int stored = 0;
    // The loop copies runs up to each CR, and ++c steps over that CR. "a\rb" copies "a", skips the
    // CR and then copies "b".
    for (const char* c = from; c < lineEnd && stored < slotSize - 1; ++c) {
        const char* cr = static_cast<const char*>(std::memchr(c, '\r', static_cast<size_t>(lineEnd - c)));
        const char* runEnd = cr ? cr : lineEnd;
        const long run = std::min<long>(runEnd - c, slotSize - 1 - stored);
        std::memcpy(slot + stored, c, static_cast<size_t>(run));
        stored += static_cast<int>(run);
        c += run;
        if (c < runEnd)
            break;  // the slot is full
    }
    slot[stored] = '\0';
    m_slotFilled.set(static_cast<size_t>(index));
    return slot;
}
