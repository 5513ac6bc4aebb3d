#pragma once
// IBitStyle: the style of a kind of window as a set of bits; Tag keeps the
// styles of different kinds apart.

template <class Tag>
class IBitStyle {
public:
    constexpr explicit IBitStyle(unsigned long bits = 0) : m_bits(bits) {}
    constexpr IBitStyle operator|(const IBitStyle& other) const { return IBitStyle(m_bits | other.m_bits); }
    constexpr bool has(const IBitStyle& other) const { return (m_bits & other.m_bits) == other.m_bits; }
    constexpr unsigned long bits() const { return m_bits; }

private:
    unsigned long m_bits;
};
