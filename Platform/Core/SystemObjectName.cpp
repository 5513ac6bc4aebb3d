#include "SystemObjectName.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char namePrefix[] = "\\SEM32\\";
constexpr unsigned long namePrefixLength = sizeof(namePrefix) - 1;

IString ObjectDirectory()
{
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    const IString dir = runtimeDir && runtimeDir[0] == '/'
                            ? IString(runtimeDir) + "/SEM32"
                            : IString::format("/tmp/SEM32-%lu", static_cast<unsigned long>(geteuid()));
    if (mkdir(dir, S_IRWXU) != 0 && errno != EEXIST)
        return IString();
    struct stat status;
    if (lstat(dir, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid())
        return IString();
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0 && chmod(dir, S_IRWXU) != 0)
        return IString();
    return dir + "/";
}

bool StandsForItself(unsigned char c, bool isFirst)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
           || (c == '.' && !isFirst);
}

}  // namespace

IString SystemObjectPath(const IString& name)
{
    IString rest = name;
    if (IString::compareIgnoringCase(rest, namePrefix, namePrefixLength) == 0)
        rest = rest.subString(namePrefixLength + 1);
    rest.upperCase();

    IString fileName;
    for (unsigned long pos = 1; pos <= rest.length(); ++pos) {
        const unsigned char c = rest[pos];
        if (StandsForItself(c, pos == 1))
            fileName += IString(static_cast<char>(c));
        else
            fileName += IString::format("%%%02X", c);
    }
    if (fileName.length() == 0 || fileName.length() > NAME_MAX)
        return IString();

    const IString dir = ObjectDirectory();
    if (dir.length() == 0)
        return IString();
    return dir + fileName;
}
