/*
 * NextText takes the text before the next separator and steps past it, or takes the rest and stops
 * at its end.
 */
#include "ValueParts.h"

#include <cstring>

IString CValueParts::NextText()
{
    const char* end = std::strchr(m_rest, separator);
    if (!end) {
        IString part(m_rest);
        m_rest += std::strlen(m_rest);
        return part;
    }
    IString part(m_rest, static_cast<unsigned long>(end - m_rest));
    m_rest = end + 1;
    return part;
}
