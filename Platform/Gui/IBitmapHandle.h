#pragma once
// IBitmapHandle: the number by which the layer knows a bitmap (one loaded from
// a resource library, for instance); 0 is no bitmap. Bitmaps stay loaded for
// the life of the program.

class IBitmapHandle {
public:
    IBitmapHandle() = default;
    explicit IBitmapHandle(unsigned long value) : m_value(value) {}

    unsigned long asUnsigned() const { return m_value; }
    bool isValid() const { return m_value != 0; }

    friend bool operator==(const IBitmapHandle&, const IBitmapHandle&) = default;

private:
    unsigned long m_value = 0;
};
