/*
 * Checks a request name in a fixed order: empty, then separators, "..", blanks and control bytes
 * at positions 1 to length, then length. A long name that holds a blank therefore reports
 * character.
 */
#include "RequestFileName.h"

RequestNameFault CheckRequestFileName(const IString& name)
{
    if (name.length() == 0)
        return RequestNameFault::empty;
    if (name.includes('/') || name.includes('\\') || name.includes(".."))
        return RequestNameFault::character;
    for (unsigned long pos = 1; pos <= name.length(); ++pos) {
        const unsigned char byte = static_cast<unsigned char>(name[pos]);
        if (byte <= ' ' || byte == 0x7F)
            return RequestNameFault::character;
    }
    return name.length() > maxRequestNameLength ? RequestNameFault::length : RequestNameFault::none;
}
