#pragma once
// IPointerHandle: the number by which the layer knows an icon or a mouse
// pointer (one loaded from a resource library, for instance); 0 is none. Icons
// stay loaded for the life of the program.

class IPointerHandle {
public:
    IPointerHandle() = default;
    explicit IPointerHandle(unsigned long value) : m_value(value) {}

    unsigned long asUnsigned() const { return m_value; }
    bool isValid() const { return m_value != 0; }

    friend bool operator==(const IPointerHandle&, const IPointerHandle&) = default;

private:
    unsigned long m_value = 0;
};
