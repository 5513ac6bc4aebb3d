// ROSTER: builds the local file index FILES.VSK from the directories that
// FILES.CTL lists (no argument), or looks a name prefix up in it ("-f" and
// the prefix in one argument).

#include "RosterCommands.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    std::fputs("Roster v0.5.4 f\xc3\xbcr Vesk/2\n\n", stdout);
    if (argc < 2)
        return BuildIndex();
    if (std::strncmp(argv[1], "-f", 2) == 0)
        return LookUpPrefix(argv[1] + 2);
    return 1;
}
