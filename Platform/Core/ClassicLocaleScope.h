#pragma once
// ClassicLocaleScope: makes the calling thread use the "C" locale while the
// object lives, whatever locale the process runs in. Code-page text is bytes:
// regular expressions and character classification of it must not read it as
// the user's UTF-8 (where a byte of 128 or more starts a broken sequence).

#include <locale.h>

class ClassicLocaleScope {
public:
    ClassicLocaleScope();
    ~ClassicLocaleScope();
    ClassicLocaleScope(const ClassicLocaleScope&) = delete;
    ClassicLocaleScope& operator=(const ClassicLocaleScope&) = delete;

private:
    locale_t m_previous;
};
