#pragma once
// CTicArea: a TIC area name with its description. Requested files filed under an
// area get a TIC file.

#include "IString.h"

class CTicArea {
public:
    CTicArea() = default;
    CTicArea(const char* area, const char* description) : m_area(area), m_description(description) {}

    CTicArea& SetArea(const char* area)
    {
        m_area = area;
        return *this;
    }
    CTicArea& SetDescription(const char* description)
    {
        m_description = description;
        return *this;
    }

    // The key.
    const IString& Area() const { return m_area; }
    const IString& Description() const { return m_description; }

    // Equal when the area names are, byte by byte (case distinct).
    bool operator==(const CTicArea& other) const;

private:
    IString m_area;
    IString m_description;
};

const IString& key(const CTicArea& area);
