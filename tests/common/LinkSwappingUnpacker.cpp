/*
 * Builds a victim folder and a sh script that runs unzip and, before or after it, replaces its own
 * working directory with a link to the victim. victimUntouched() then compares the victim's
 * listing and contents with what was written here.
 */
#include "LinkSwappingUnpacker.h"

#include <algorithm>
#include <vector>

LinkSwappingUnpacker::LinkSwappingUnpacker(const TempDir& dir, When when) : m_dir(dir)
{
    std::filesystem::create_directories(dir / "victim" / "sub");
    dir.write("victim/KEEP.TXT", "precious");
    dir.write("victim/sub/DEEP.TXT", "precious too");
    // The directory is found by where the unpacker runs, as the other user
    // finds it by its name.
    const std::string swap = "here=$(pwd -P)\n"
                             "mv \"$here\" \"$here.moved\" && ln -s \"$4\" \"$here\"\n";
    // || exit ends the script with unzip's status, so a failed unpack skips a swap that comes
    // after it.
    const std::string unpack = "unzip -o \"$1\" \"$2\" -d \"$3\" || exit\n";
    // $1 to $3 come from %A, %F and %T and serve as archive, member and target of unzip; $4 is the
    // victim folder, appended by command().
    dir.write("swap.sh", when == beforeUnpacking ? swap + unpack : unpack + swap);
}

std::string LinkSwappingUnpacker::command() const
{
    return "sh " + m_dir.dir() + "swap.sh %A %F %T " + (m_dir / "victim").string();
}

bool LinkSwappingUnpacker::victimUntouched() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir / "victim"))
        names.push_back(std::filesystem::relative(entry.path(), m_dir / "victim").string());
    std::sort(names.begin(), names.end());
    // Any extra entry, such as an unpacked member, or any changed text makes this false.
    return names == std::vector<std::string>{"KEEP.TXT", "sub", "sub/DEEP.TXT"} &&
           m_dir.read("victim/KEEP.TXT") == "precious" && m_dir.read("victim/sub/DEEP.TXT") == "precious too";
}
