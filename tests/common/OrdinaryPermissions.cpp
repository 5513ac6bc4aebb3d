#include "OrdinaryPermissions.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The capabilities that let root read, write and enter what the permissions
// close, and act as the owner of any file.
constexpr int overrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

__user_cap_header_struct ThisThread()
{
    return {_LINUX_CAPABILITY_VERSION_3, 0};
}

}  // namespace

OrdinaryPermissions::OrdinaryPermissions()
{
    __user_cap_header_struct header = ThisThread();
    if (syscall(SYS_capget, &header, m_saved) != 0)
        return;
    __user_cap_data_struct reduced[_LINUX_CAPABILITY_U32S_3];
    for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i)
        reduced[i] = m_saved[i];
    for (int capability : overrides)
        reduced[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
    m_changed = syscall(SYS_capset, &header, reduced) == 0;
}

OrdinaryPermissions::~OrdinaryPermissions()
{
    __user_cap_header_struct header = ThisThread();
    if (m_changed)
        syscall(SYS_capset, &header, m_saved);
}
