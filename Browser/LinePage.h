#pragma once
// CLinePage: the lines of one block of a file list in memory. A block is
// normally held as its bytes, read at once, and a line becomes a text only
// when it is asked for; a block too large to hold so (lines of megabytes)
// is read line by line into its slots instead. Either way a line text holds
// at most 128 characters, without CR, and stays valid until the page is
// loaded again.

#include <bitset>
#include <cstdint>
#include <vector>

class CLinePage {
public:
    static constexpr int maxLines = 1024;
    // A slot holds at most 128 characters and the terminating NUL.
    static constexpr int slotSize = 129;
    // The largest block held as its bytes.
    static constexpr long maxBlockBytes = 4 * 1024 * 1024;

    int lineCount() const { return m_lines; }
    // The text of a line of the page, 0 to lineCount() - 1.
    const char* line(int index);

    // For the reader: the buffer for the bytes of a block of count lines (the
    // last may lack its LF), which it fills and then passes to holdBytes.
    std::vector<char>& byteBuffer() { return m_bytes; }
    void holdBytes(long length, int count);
    // Or the slots, which it fills line by line, and then count.
    char* slot(int index) { return m_slots[index]; }
    void holdSlots(int count);

private:
    // The start of a line in the bytes, found from the nearest line known before it.
    uint32_t lineStart(int index);

    char m_slots[maxLines][slotSize];
    std::vector<char> m_bytes;
    long m_length = 0;
    int m_lines = 0;
    bool m_holdsBytes = false;
    uint32_t m_starts[maxLines]{};
    std::bitset<maxLines> m_startKnown;
    std::bitset<maxLines> m_slotFilled;
};
