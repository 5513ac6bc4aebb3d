#pragma once
// What a file name must be for a request to carry it. The writers put the
// name into a request line or a netmail subject, where a blank ends it, and
// the mailer or TIC processor takes it as a name inside a directory of its
// own. The writers refuse every other name, and the dialogs that let the user
// type a name check it the same way, so the user learns it where it was typed.

#include "IString.h"

// A netmail subject holds 71 characters: the least room a writer has for a name.
constexpr unsigned long maxRequestNameLength = 71;

enum class RequestNameFault {
    none,
    empty,
    // A "/" or "\", "..", a blank or a control byte: the name would leave its
    // directory or split into two.
    character,
    // Longer than maxRequestNameLength.
    length,
};

RequestNameFault CheckRequestFileName(const IString& name);
