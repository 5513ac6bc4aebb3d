#include <cstdio>

int main()
{
    std::fputs("Roster v0.5.4 f\xc3\xbcr Vesk/2\n\n", stdout);
    return 0;
}
