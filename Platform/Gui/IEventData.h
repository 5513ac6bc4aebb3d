#pragma once
// IEventData: one parameter or result of a window message. It holds a number
// wide enough for a pointer; the low 32 bits also read as two 16-bit halves
// (number1 low, number2 high), as Presentation Manager packs them.

#include <cstdint>

class IEventData {
public:
    IEventData() : m_value(0) {}
    IEventData(int value) : m_value(static_cast<uintptr_t>(static_cast<intptr_t>(value))) {}
    IEventData(unsigned value) : m_value(value) {}
    IEventData(long value) : m_value(static_cast<uintptr_t>(value)) {}
    IEventData(unsigned long value) : m_value(value) {}
    IEventData(const void* pointer) : m_value(reinterpret_cast<uintptr_t>(pointer)) {}
    // Two 16-bit halves: low, then high.
    IEventData(unsigned short low, unsigned short high)
        : m_value(static_cast<uintptr_t>(low) | (static_cast<uintptr_t>(high) << 16)) {}

    unsigned long asUnsignedLong() const { return m_value; }
    long asLong() const { return static_cast<long>(m_value); }
    void* asPointer() const { return reinterpret_cast<void*>(m_value); }
    unsigned short number1() const { return static_cast<unsigned short>(m_value & 0xFFFF); }
    unsigned short number2() const { return static_cast<unsigned short>((m_value >> 16) & 0xFFFF); }

    friend bool operator==(const IEventData& a, const IEventData& b) { return a.m_value == b.m_value; }

private:
    uintptr_t m_value;
};

using IEventParameter1 = IEventData;
using IEventParameter2 = IEventData;
