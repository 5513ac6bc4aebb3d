// Measures the term matchers the way the search thread uses them, line by
// line over a generated 1,000,000-line file list, beside grep and tre-agrep
// counting the same lines of the same file in the same run:
//   plain       CPrattBoyerMooreSearch, case ignored   vs  grep -c -F -i
//   expression  CRegularExprSearch, exact case         vs  grep -c -E
//   approximate CFuzzySearch, 1 error, case ignored    vs  tre-agrep -c -1 -i
// Every program runs in the "C" locale. Lines stay below 128 bytes, so the
// navigator's cut changes nothing and the counts must agree.
//
// Usage: search_bench [lines]   (tre-agrep is skipped when it is missing)

#include "CreateMatcher.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A file list as mailboxes publish them: area headers, file lines with size,
// date and description (words with CP437 umlauts, now and then the searched
// words or near misses), and continuation lines.
std::vector<std::string> GenerateList(long count)
{
    static const char* words[] = {"Utility", "f\x81r", "OS/2", "Treiber", "Archiv", "Nodelist", "Update",
                                  "Spiel", "gr\x94\xe1" "er", "Version", "Textdatei", "Packer", "BBS",
                                  "Mailer", "Grafik", "\x8e" "nderung", "Sound", "Men\x81", "Viewer"};
    static const char* rare[] = {"modem", "MODEM", "Modme", "m0dem", "fax-modem", "modems", "mdem"};
    std::mt19937 random(4711);
    std::uniform_int_distribution<int> word(0, std::size(words) - 1);
    std::uniform_int_distribution<int> rareWord(0, std::size(rare) - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> size(1000, 9999999);
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(count));
    long files = 0;
    while (static_cast<long>(lines.size()) < count) {
        const int kind = percent(random);
        std::string line;
        if (kind < 1) {
            line = "\xcd\xcd\xcd\xcd Area " + std::to_string(files % 97) + ": " + words[word(random)] +
                   " \xcd\xcd\xcd\xcd";
        } else if (kind < 25) {
            line = std::string(31, ' ') + "| " + words[word(random)] + " " + words[word(random)] + " " +
                   words[word(random)];
        } else {
            char name[32];
            std::snprintf(name, sizeof name, "F%07ld.ZIP", files++);
            char head[64];
            std::snprintf(head, sizeof head, "%-12s %8d  %02d-%02d-%02d  ", name, size(random),
                          1 + percent(random) % 12, 1 + percent(random) % 28, 90 + percent(random) % 10);
            line = head;
            for (int w = 0; w < 5; ++w)
                line += std::string(words[word(random)]) + " ";
            if (percent(random) < 3)
                line += rare[rareWord(random)];
            else
                line += words[word(random)];
        }
        lines.push_back(line);
    }
    return lines;
}

struct Figure {
    double milliseconds;
    long count;
};

Figure RunMatcher(const std::vector<std::string>& lines, const CSearchInfo& info)
{
    const Clock::time_point start = Clock::now();
    std::unique_ptr<CGenericSearch> matcher = CreateMatcher(info, info.Term(0));
    long count = 0;
    for (const std::string& line : lines)
        if (matcher->match(line.c_str()))
            ++count;
    return {MillisecondsSince(start), count};
}

// The command's output is the count; -1 when it did not run.
Figure RunCommand(const std::string& command)
{
    const Clock::time_point start = Clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {0, -1};
    long count = -1;
    if (std::fscanf(pipe, "%ld", &count) != 1)
        count = -1;
    pclose(pipe);
    return {MillisecondsSince(start), count};
}

void Report(const char* what, const Figure& ours, const char* anchor, const Figure& theirs)
{
    if (theirs.count < 0) {
        std::printf("%-12s %9.1f ms %8ld lines   %-26s not available\n", what, ours.milliseconds, ours.count,
                    anchor);
        return;
    }
    std::printf("%-12s %9.1f ms %8ld lines   %-26s %9.1f ms %8ld lines   ratio %.2f%s\n", what,
                ours.milliseconds, ours.count, anchor, theirs.milliseconds, theirs.count,
                ours.milliseconds / theirs.milliseconds, ours.count == theirs.count ? "" : "   COUNTS DIFFER");
}

}  // namespace

int main(int argc, char** argv)
{
    const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
    char path[] = "/tmp/search_bench_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return 1;
    close(fd);
    const std::vector<std::string> lines = GenerateList(count);
    {
        std::ofstream out(path, std::ios::binary);
        for (const std::string& line : lines)
            out << line << "\r\n";
    }
    const std::string file = std::string(" ") + path;
    std::printf("%ld lines\n", count);

    CSearchInfo plain;
    plain.SetTerm(0, "modem").SetFlags(CSearchInfo::ignoreCase);
    Report("plain", RunMatcher(lines, plain), "grep -c -F -i", RunCommand("LC_ALL=C grep -c -F -i modem" + file));

    CSearchInfo expression;
    expression.SetTerm(0, "mod[aeiou]m|fax-[a-z]+").SetFlags(CSearchInfo::useRegExpr);
    Report("expression", RunMatcher(lines, expression), "grep -c -E",
           RunCommand("LC_ALL=C grep -c -E 'mod[aeiou]m|fax-[a-z]+'" + file));

    CSearchInfo approximate;
    approximate.SetTerm(0, "modem").SetErrors(1).SetFlags(CSearchInfo::ignoreCase);
    Report("approximate", RunMatcher(lines, approximate), "tre-agrep -c -1 -i",
           RunCommand("LC_ALL=C tre-agrep -c -1 -i modem" + file + " 2>/dev/null"));

    std::remove(path);
    return 0;
}
