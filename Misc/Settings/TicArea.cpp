/*
 * Compares and keys TIC areas by name alone, ignoring the description.
 */
#include "TicArea.h"

bool CTicArea::operator==(const CTicArea& other) const
{
    return m_area == other.m_area;
}

const IString& key(const CTicArea& area)
{
    return area.Area();
}
