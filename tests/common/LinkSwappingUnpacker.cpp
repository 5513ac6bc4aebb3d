#include "LinkSwappingUnpacker.h"

LinkSwappingUnpacker::LinkSwappingUnpacker(const TempDir& dir) : m_dir(dir)
{
    std::filesystem::create_directories(dir / "victim" / "sub");
    dir.write("victim/KEEP.TXT", "precious");
    dir.write("victim/sub/DEEP.TXT", "precious too");
    dir.write("swap.sh", "unzip -o \"$1\" \"$2\" -d \"$3\" || exit\n"
                         "mv \"$3\" \"$3.moved\" && ln -s \"$4\" \"$3\"\n");
}

std::string LinkSwappingUnpacker::command() const
{
    return "sh " + m_dir.dir() + "swap.sh %A %F %T " + (m_dir / "victim").string();
}

bool LinkSwappingUnpacker::victimUntouched() const
{
    return m_dir.read("victim/KEEP.TXT") == "precious" && m_dir.read("victim/sub/DEEP.TXT") == "precious too";
}
