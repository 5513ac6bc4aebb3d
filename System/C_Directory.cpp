/*
 * Read splits the spec at its last slash into a directory and a name pattern. It scans that
 * directory and keeps a C_FileItem for each matching regular file. First and Next then walk that
 * list with one shared iterator.
 */
#include "C_Directory.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <memory>
#include <new>
#include <string>
#include <sys/stat.h>

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

} // namespace

C_Directory::C_Directory()
    : m_list(1)
    , m_iterator(m_list)
{
}

C_Directory::~C_Directory() = default;

int C_Directory::Read(const char* spec)
{
    m_iterator.SetToFirst();
    while (m_iterator.IsValid())
        m_iterator.SetToNext();
    m_list.RemoveAll();
    if (!spec)
        return 0;

    const std::string whole(spec);
    const size_t slash = whole.rfind('/');
    // With no slash, the directory is "."; with a slash only at the start, as in "/x*", it is the
    // root rather than an empty path.
    const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : whole.substr(0, slash);
    const std::string pattern = slash == std::string::npos ? whole : whole.substr(slash + 1);

    std::unique_ptr<DIR, DirCloser> dir(::opendir(directory.c_str()));
    if (!dir)
        return 0;
    const int handle = ::dirfd(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        // FNM_PERIOD keeps hidden names out unless the pattern names the dot.
        if (::fnmatch(pattern.c_str(), entry->d_name, FNM_PERIOD) != 0)
            continue;
        struct stat status;
        // fstatat follows links here. A link to a regular file therefore passes with its target's
        // status, while a dangling link fails the call and is skipped.
        if (::fstatat(handle, entry->d_name, &status, 0) != 0 || !S_ISREG(status.st_mode))
            continue;
        auto* item = new (std::nothrow) C_FileItem(entry->d_name, status);
        if (!item)
            break;
        if (!m_list.addAsLast(item)) {
            delete item;
            break;
        }
    }
    return m_list.Count() > 0 ? 1 : 0;
}
