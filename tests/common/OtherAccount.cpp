/*
 * Runs renames and link creation as the nobody account, in a forked child that drops its groups
 * and ids and acts on folders the parent opened with O_PATH beforehand. The descriptors survive
 * the fork, so the child reaches the folders through them even where it could not search the path
 * above them. The result travels back as the child's exit code: 0, or the errno of the step that
 * failed.
 */
#include "OtherAccount.h"

#include "ForkedChild.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sys/stat.h>

namespace {

// Runs act in a child that has become the other account, with the folders
// of the paths held open; its errno when act fails.
int AsOtherAccount(const std::filesystem::path& first, const std::filesystem::path& second,
                   const std::function<int(int firstFolder, int secondFolder)>& act)
{
    const int firstFolder = open(first.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // The first error wins: a later failed open does not overwrite it, and in either case no child
    // is started.
    int result = firstFolder < 0 ? errno : 0;
    const int secondFolder = open(second.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (secondFolder < 0 && result == 0)
        result = errno;
    if (result == 0) {
        ForkedChild child([&](ForkedChild::Line&) {
            const gid_t groups[] = {foreignGroup};
            // Groups are set before the gid and the gid before the uid, because once setresuid has
            // run the child can no longer change them.
            if (setgroups(1, groups) != 0 || setresgid(foreignGroup, foreignGroup, foreignGroup) != 0
                || setresuid(foreignUser, foreignUser, foreignUser) != 0)
                return errno;
            return act(firstFolder, secondFolder) == 0 ? 0 : errno;
        });
        // exitCode waits for the child, so the whole action has ended when this returns.
        result = child.exitCode();
    }
    // The folders are closed whether or not the child ran.
    if (firstFolder >= 0)
        close(firstFolder);
    if (secondFolder >= 0)
        close(secondFolder);
    return result;
}

}  // namespace

bool ShareWithOtherAccount(const std::filesystem::path& folder)
{
    const bool shared = ShareWithForeignGroup(folder);
    EXPECT_TRUE(shared) << folder << ": " << std::strerror(errno);
    return shared;
}

bool MoveAsOtherAccount(const std::filesystem::path& from, const std::filesystem::path& to)
{
    const int error = AsOtherAccount(from, to, [&](int fromFolder, int toFolder) {
        // Only the file names are passed, resolved against the open folders rather than through
        // the full paths.
        return renameat(fromFolder, from.filename().c_str(), toFolder, to.filename().c_str());
    });
    EXPECT_EQ(error, 0) << "the other account moved " << from << " to " << to << ": " << std::strerror(error);
    return error == 0;
}

bool LinkAsOtherAccount(const std::string& text, const std::filesystem::path& link)
{
    // The link's folder is opened twice, and the second descriptor goes unused.
    const int error = AsOtherAccount(link, link, [&](int folder, int) {
        return symlinkat(text.c_str(), folder, link.filename().c_str());
    });
    EXPECT_EQ(error, 0) << "the other account made its link " << link << ": " << std::strerror(error);
    return error == 0;
}
