// Preloaded into a test program (LD_PRELOAD), this library makes the system
// refuse process descriptors as an old kernel or a container's seccomp filter
// does: pidfd_open and pidfd_send_signal fail with the error number given in
// VESK_PIDFD_ERROR, whether called through the C library's functions or
// through syscall(). Every other system call goes through unchanged.

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/syscall.h>
#include <sys/types.h>

namespace {

long Refuse()
{
    const char* error = std::getenv("VESK_PIDFD_ERROR");
    errno = error ? std::atoi(error) : ENOSYS;
    return -1;
}

}  // namespace

extern "C" {

int pidfd_open(pid_t, unsigned int)
{
    return static_cast<int>(Refuse());
}

int pidfd_send_signal(int, int, siginfo_t*, unsigned int)
{
    return static_cast<int>(Refuse());
}

// A system call takes at most six arguments, each passed as a long.
long syscall(long number, ...)
{
    if (number == SYS_pidfd_open || number == SYS_pidfd_send_signal)
        return Refuse();
    va_list list;
    va_start(list, number);
    long arguments[6];
    for (long& argument : arguments)
        argument = va_arg(list, long);
    va_end(list);
    using Syscall = long (*)(long, ...);
    static const auto next = reinterpret_cast<Syscall>(dlsym(RTLD_NEXT, "syscall"));
    return next(number, arguments[0], arguments[1], arguments[2], arguments[3], arguments[4], arguments[5]);
}

}  // extern "C"
