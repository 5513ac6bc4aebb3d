#include "ClassicLocaleScope.h"

namespace {

// Created once and never freed: threads may use it until the process ends.
locale_t ClassicLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

}  // namespace

ClassicLocaleScope::ClassicLocaleScope() : m_previous(uselocale(ClassicLocale())) {}

ClassicLocaleScope::~ClassicLocaleScope()
{
    uselocale(m_previous);
}
