// foreground_start <program> [<argument>...]
//
// A program that starts a child in the foreground (IChildProcess) whenever a
// line comes on its standard input, and answers each with a line: the run's
// outcome, error and exit code. Tests copy it into a folder of their own,
// with the wrapper beside it, to change that folder while it runs.

#include "IChildProcess.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <program> [<argument>...]\n", argv[0]);
        return 2;
    }
    const std::vector<IString> arguments(argv + 1, argv + argc);
    for (int byte; (byte = std::getchar()) != EOF;) {
        if (byte != '\n')
            continue;
        const IChildProcess::Result result = IChildProcess::run(arguments, "", IChildProcess::foreground);
        std::printf("%d %d %d\n", static_cast<int>(result.outcome), result.error, result.exitCode);
        std::fflush(stdout);
    }
    return 0;
}
