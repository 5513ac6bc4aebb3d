#pragma once
// WholeAt: a block read or written at an offset of a file as a whole, the
// system call repeated for what a signal or a short transfer left over.

#include <cstddef>
#include <sys/types.h>

// True when all n bytes at offset were read; false at an error or at the
// file's end before them.
bool ReadWholeAt(int fd, off_t offset, void* bytes, size_t n);
// True when all n bytes reached the file at offset; false at an error such as
// a full disk.
bool WriteWholeAt(int fd, off_t offset, const void* bytes, size_t n);
