#pragma once
// C_IndexKey: the key of an index entry: the file name (at most 15 bytes, A to
// Z folded to a to z by whoever builds it), size, last-write date packed as
// in DOS directory entries, and the number of the FILES.CTL line that named
// the file's directory.

#include "IndexLayout.h"

#include <cstdint>

struct C_IndexKey {
    char name[IndexLayout::nameLength] = {};
    uint32_t size = 0;
    uint16_t date = 0;
    uint16_t directory = 0;

    // The name: its first 15 bytes with A to Z as a to z.
    void SetName(const char* text);
    void Store(uint8_t* bytes) const;
    static C_IndexKey Load(const uint8_t* bytes);
};

// The order of keys as stored: names byte by byte (unsigned), then sizes. With
// prefix set, a's name is a prefix: 0 when b's name starts with it, else the
// difference of the first pair of bytes that differ.
int CompareKeys(const void* a, const void* b, int prefix);

// The DOS date of a calendar day from 1980 to 2107.
uint16_t PackDosDate(int year, int month, int day);
