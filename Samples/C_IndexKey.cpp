#include "C_IndexKey.h"

using namespace IndexLayout;

void C_IndexKey::SetName(const char* text)
{
    int i = 0;
    for (; i < maxName && text[i]; ++i) {
        char c = text[i];
        name[i] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    for (; i < nameLength; ++i)
        name[i] = '\0';
}

void C_IndexKey::Store(uint8_t* bytes) const
{
    std::memcpy(bytes, name, nameLength);
    PutLE32(bytes + sizeField, size);
    PutLE16(bytes + dateField, date);
    PutLE16(bytes + directoryField, directory);
}

C_IndexKey C_IndexKey::Load(const uint8_t* bytes)
{
    C_IndexKey key;
    std::memcpy(key.name, bytes, nameLength);
    // A damaged entry may fill the whole field.
    key.name[maxName] = '\0';
    key.size = GetLE32(bytes + sizeField);
    key.date = GetLE16(bytes + dateField);
    key.directory = GetLE16(bytes + directoryField);
    return key;
}

// Names are compared within their field, so a damaged entry without its NUL
// cannot lead the comparison into the next field. Sizes are compared as
// values: a difference would overflow for files of 2 GiB and more.
int CompareKeys(const void* a, const void* b, int prefix)
{
    const auto* x = static_cast<const uint8_t*>(a);
    const auto* y = static_cast<const uint8_t*>(b);
    if (prefix) {
        for (int i = 0; i < nameLength && x[i]; ++i)
            if (x[i] != y[i])
                return int(x[i]) - int(y[i]);
        return 0;
    }
    int order = std::strncmp(reinterpret_cast<const char*>(x), reinterpret_cast<const char*>(y), nameLength);
    if (order != 0)
        return order;
    const uint32_t sizeA = GetLE32(x + sizeField);
    const uint32_t sizeB = GetLE32(y + sizeField);
    return sizeA < sizeB ? -1 : sizeA > sizeB ? 1 : 0;
}

uint16_t PackDosDate(int year, int month, int day)
{
    return uint16_t((year - 1980) << 9 | month << 5 | day);
}
