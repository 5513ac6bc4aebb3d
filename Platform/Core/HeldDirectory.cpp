/*
 * Keeps a directory descriptor that later opens are relative to; open reaches a user path under
 * the write rule, openIn a child of a held parent.
 */
#include "HeldDirectory.h"

#include "WritablePath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool HeldDirectory::open(const IString& path, bool createMissing)
{
    m_created = false;
    m_fd.reset(createMissing ? MakeFolderForWriting(path) : OpenFolderForWriting(path));
    return isOpen();
}

bool HeldDirectory::openIn(const HeldDirectory& parent, const IString& name, bool create)
{
    m_created = false;
    m_fd.reset(-1);
    if (!parent.isOpen() || name.length() == 0)
        return false;
    // EEXIST falls through to open what is already there; 0777 is narrowed by the umask.
    if (create && mkdirat(parent.m_fd.get(), name, 0777) == 0)
        m_created = true;
    else if (create && errno != EEXIST)
        return false;
    m_fd.reset(OpenFolderForWritingIn(parent.m_fd.get(), name));
    return isOpen();
}

IString HeldDirectory::path() const
{
    return IString::format("/proc/self/fd/%d/", m_fd.get());
}

bool HeldDirectory::sync() const
{
    return isOpen() && fsync(m_fd.get()) == 0;
}
