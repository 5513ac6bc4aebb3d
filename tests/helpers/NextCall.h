#pragma once
// For code that stands in for a C library call (a preloaded library, or a
// program defining the call itself): the call it stands in for, and the mode
// argument of an open-style call.

#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>

// The next definition of the named call after this one: the C library's.
template <typename Function>
Function* Next(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// The mode an open-style call was given: present only when it may make a file.
inline mode_t ModeArgument(int flags, va_list& arguments)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}
