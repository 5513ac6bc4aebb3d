/*
 * Writes a reproducible list of DOS-style file entries. A single fixed-seed Mersenne Twister feeds
 * the file-line fields and both helpers, so the same line count gives the same bytes. Each run of
 * filesPerArea file lines starts with a three-line boxed area header. About one file line in three
 * is followed by an indented continuation line. Lines end in CR LF and are buffered in memory,
 * then written out in chunks of just over 1 MiB.
 */
#include "FileListGenerator.h"

#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace {

// Code page 437: ä ö ü ß and the double-line box characters.
const char* const words[] = {"Programm", "f\x81r",   "OS/2",    "Nachrichten", "Werkzeug",  "Sp\x84" "sse",
                             "gro\xE1",  "Schl\x81" "ssel", "Linux", "Version",   "deutsch",   "\x94" "ffentlich",
                             "Archiv",   "Knoten",  "Netz",    "Dateien",     "Hilfe",     "Anleitung"};
const char* const extensions[] = {".ZIP", ".ARJ", ".LZH", ".RAR", ".TXT"};
constexpr int wordCount = sizeof(words) / sizeof(words[0]);
constexpr int extensionCount = sizeof(extensions) / sizeof(extensions[0]);
constexpr int filesPerArea = 400;

// Appends random words, separated by single spaces, until the text reaches at least length
// characters. The result can run past length by up to one word, and a length of 0 gives an empty
// string.
std::string Description(std::mt19937& random, size_t length)
{
    std::string text;
    while (text.size() < length) {
        if (!text.empty())
            text += ' ';
        text += words[random() % wordCount];
    }
    return text;
}

// A DOS file name's base: upper-case letters and digits.
std::string BaseName(std::mt19937& random)
{
    static const char characters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name;
    // The name is 4 to 8 characters long (4 + 0..4). Subtracting 1 from sizeof keeps the
    // terminating NUL out of the choices.
    for (unsigned length = 4 + random() % 5; name.size() < length;)
        name += characters[random() % (sizeof characters - 1)];
    return name;
}

}  // namespace

bool WriteFileList(const std::string& path, long lines)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file)
        return false;
    // The output depends on the exact sequence of random() calls, so adding or reordering a call
    // changes every later line.
    std::mt19937 random(4711);
    std::string out;
    long written = 0;
    long area = 0;
    // Starting at filesPerArea makes the first pass of the loop write a header.
    int files = filesPerArea;
    // Lines past the limit are dropped, so a header or continuation line can be cut short and the
    // file still holds exactly lines lines.
    auto put = [&](const std::string& line) {
        if (written == lines)
            return;
        out += line;
        out += "\r\n";
        ++written;
    };
    while (written < lines) {
        if (files == filesPerArea) {
            files = 0;
            ++area;
            put("\xC9" + std::string(58, '\xCD') + "\xBB");
            char title[80];
            // %-45.45s pads or truncates the description to 45 characters, so the right box edge
            // stays in one column.
            std::snprintf(title, sizeof title, "\xBA Bereich %ld: %-45.45s \xBA", area, Description(random, 30).c_str());
            put(title);
            put("\xC8" + std::string(58, '\xCD') + "\xBC");
        } else {
            char line[200];
            const std::string name = BaseName(random) + extensions[random() % extensionCount];
            std::snprintf(line, sizeof line, "%-12s %9lu %02u-%02u-%02u %s", name.c_str(),
                          static_cast<unsigned long>(random() % 5000000),
                          static_cast<unsigned>(random() % 12 + 1), static_cast<unsigned>(random() % 28 + 1),
                          static_cast<unsigned>(random() % 100), Description(random, 32 + random() % 18).c_str());
            put(line);
            ++files;
            if (random() % 3 == 0)
                put(std::string(31, ' ') + Description(random, 32 + random() % 18));
        }
        // 1 << 20 is 1,048,576 bytes.
        if (out.size() > (1 << 20)) {
            if (std::fwrite(out.data(), 1, out.size(), file.get()) != out.size())
                return false;
            out.clear();
        }
    }
    // For lines <= 0 the loop never runs, so an empty file is written and true is returned. The
    // FILE is closed by the unique_ptr deleter.
    return std::fwrite(out.data(), 1, out.size(), file.get()) == out.size() && std::fflush(file.get()) == 0;
}
