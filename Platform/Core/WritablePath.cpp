/*
 * Adapts WritePlace to the program's strings. Each resolve call forwards to m_place, then took
 * copies the name m_place found into m_name.
 */
#include "WritablePath.h"

#include <cerrno>

bool WritablePath::resolve(const IString& path)
{
    return took(m_place.resolve(path));
}

bool WritablePath::resolveIn(int parent, const IString& name)
{
    return took(m_place.resolveIn(parent, name));
}

bool WritablePath::resolveFolderOf(const IString& path)
{
    return took(m_place.resolveFolderOf(path));
}

bool WritablePath::took(bool found)
{
    // Building the IString may change errno. Restoring it lets a caller of a failed resolve still
    // read the cause m_place left.
    const int error = errno;
    m_name = IString(m_place.name().data(), m_place.name().size());
    errno = error;
    return found;
}

IString DirectoryOf(const IString& path)
{
    const std::string folder = FolderOfPath(std::string(path, path.length()));
    return IString(folder.data(), folder.size());
}
