// Measures the file layer against anchors on generated data, in one run, and prints
// each figure beside its anchor with the ratio:
// - listing a ZIP and an ARJ archive, per member, beside `unzip -l` and `arj l`;
// - looking names up in the local file index FILES.VSK, beside a loop that reads one
//   index block per lookup from an open file (what any lookup without a cache costs);
// - looking addresses up in a Version 7+ nodelist, beside a loop that reads an index
//   block, a NODEX.DAT record and a NODEX.DTP line per lookup from open files;
// - writing a request file and a flag file in an outbound reached through a link that
//   stands in a folder the user's group may write (where the rule for writes asks the
//   account database), beside the same opens, locks and writes by path.
// Usage: file_layer_bench [scale], scale 1 by default; the data grow with it.

#include "AppendFile.h"
#include "Config.h"
#include "CreateArchive.h"
#include "FileIndexWriter.h"
#include "Nodelist.h"
#include "NodelistFixtures.h"
#include "Roster.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// environ hands this process's environment to the spawned programs.
extern char** environ;

namespace fs = std::filesystem;

namespace {

double SecondsOf(const std::function<void()>& work)
{
    // steady_clock is used so that changes of the system clock can't skew a figure.
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs a program in dir with its output thrown away; false when it failed.
bool Run(const fs::path& dir, std::vector<std::string> argv)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Redirecting both output streams and changing directory happen only in the child through the
    // file actions, so this process keeps its own.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    // argv is taken by value because posix_spawnp needs non-const char pointers, which data() of
    // the owned strings gives.
    std::vector<char*> args;
    for (std::string& arg : argv)
        args.push_back(arg.data());
    args.push_back(nullptr);
    pid_t child = 0;
    const int started = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // False also when the spawn fails, the wait fails, or the program ends by a signal or with a
    // non-zero status.
    return started == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    // The temporary stream is flushed and closed at the end of the statement, before anything
    // reads the file.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Print(const char* what, const char* unit, double ours, const char* anchor, double theirs)
{
    // The ratio is ours over theirs, so 2.00 means this code took twice as long as the anchor.
    std::printf("%-34s %10.3f %-3s  %-22s %10.3f %-3s  ratio %6.2f\n", what, ours, unit, anchor, theirs, unit,
                ours / theirs);
}

// ---- archive listing ---------------------------------------------------------------

void BenchArchives(const fs::path& dir, int members)
{
    const fs::path files = dir / "members";
    fs::create_directories(files);
    std::vector<std::string> names;
    for (int i = 0; i < members; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "F%06d.TXT", i);
        names.push_back(name);
        // Member sizes cycle from 100 to 999 bytes and letters from a to z; member 905 holds 105
        // bytes of 'v'.
        WriteFile(files / name, std::string(static_cast<std::size_t>(100 + i % 900), char('a' + i % 26)));
    }
    struct Kind {
        const char* label;
        TFileType type;
        const char* archive;
        std::vector<std::string> make;
        std::vector<std::string> list;
    };
    // The archivers run in members/ and write to ../, so each archive lands in dir, where both the
    // listing command and the path below look for it.
    const Kind kinds[] = {
        {"ZIP", ftZip, "bench.zip", {"zip", "-q", "../bench.zip", "-@"}, {"unzip", "-l", "bench.zip"}},
        {"ARJ", ftArj, "bench.arj", {"arj", "a", "-y", "../bench.arj"}, {"arj", "l", "bench.arj"}},
    };
    for (const Kind& kind : kinds) {
        std::vector<std::string> make = kind.make;
        if (kind.type == ftZip) {
            // zip reads the names from its standard input: give them as arguments instead.
            make.pop_back();
        }
        make.insert(make.end(), names.begin(), names.end());
        if (!Run(files, make)) {
            std::printf("%s: the archiver failed; skipped\n", kind.label);
            continue;
        }
        const std::string path = (dir / kind.archive).string();
        long listed = 0;
        // Our time includes creating the reader and opening the archive, as the anchor's includes
        // starting the program.
        const double ours = SecondsOf([&] {
            std::unique_ptr<CArchive> archive = CreateArchive(kind.type);
            CArchiveItem item;
            if (archive->Open(path.c_str()))
                while (archive->ReadNextItem(item))
                    ++listed;
        });
        const double theirs = SecondsOf([&] { Run(dir, kind.list); });
        // A short count is reported, but the figure still prints, divided by the members that
        // should have been listed.
        if (listed != members)
            std::printf("%s: listed %ld of %d members\n", kind.label, listed, members);
        const std::string what = std::string(kind.label) + " listing, per member";
        const std::string anchor = kind.list[0] + " " + kind.list[1];
        Print(what.c_str(), "us", ours * 1e6 / members, anchor.c_str(), theirs * 1e6 / members);
    }
}

// ---- local file index --------------------------------------------------------------

void BenchFileIndex(const fs::path& dir, int files, int lookups)
{
    std::vector<FileIndexEntry> entries;
    for (int i = 0; i < files; ++i) {
        char name[32];
        // Stored names carry only even numbers: file000000.zip, file000002.zip and so on up to 2 ×
        // (files − 1).
        std::snprintf(name, sizeof name, "file%06d.zip", i * 2);
        // The fourth field runs from 0 to 49, as many values as FILES.CTL gets lines below.
        entries.push_back({name, 1000u + i, 0x2b9f, static_cast<uint16_t>(i % 50), i});
    }
    WriteFile(dir / "FILES.VSK", MakeFileIndex(entries));
    std::string control;
    for (int i = 0; i < 50; ++i)
        control += "/srv/files/area" + std::to_string(i) + "\n";
    WriteFile(dir / "FILES.CTL", control);

    std::mt19937 random(7);
    std::vector<std::string> wanted;
    for (int i = 0; i < lookups; ++i) {
        char name[32];
        // Wanted numbers range over 0 to 2 × files − 1, so about half are odd and have no entry; a
        // found count below a third of the lookups is reported.
        std::snprintf(name, sizeof name, "FILE%06d.ZIP", static_cast<int>(random() % (2 * files)));
        wanted.push_back(name);
    }
    CRoster index;
    index.SetPath(dir.c_str());
    int found = 0;
    const double ours = SecondsOf([&] {
        CRoster::Result result;
        for (const std::string& name : wanted)
            found += index.FindKey(name.c_str(), &result);
    });

    const int fd = open((dir / "FILES.VSK").c_str(), O_RDONLY);
    // The number of index blocks follows from the file size past the header; a random one of them
    // stands for the block a lookup would read.
    const long blocks = (static_cast<long>(fs::file_size(dir / "FILES.VSK")) - FileIndexLayout::headerSize) /
                        FileIndexLayout::blockSize;
    std::vector<char> block(FileIndexLayout::blockSize);
    const double theirs = SecondsOf([&] {
        // Each anchor lookup is one pread of a whole block at a random block offset, with nothing
        // cached between reads.
        for (int i = 0; i < lookups; ++i)
            if (pread(fd, block.data(), block.size(), BlockOffset(static_cast<int>(random() % blocks))) < 0)
                break;
    });
    close(fd);
    if (found < lookups / 3)
        std::printf("FILES.VSK: only %d of %d lookups found their name\n", found, lookups);
    Print("FILES.VSK lookup", "us", ours * 1e6 / lookups, "one block pread", theirs * 1e6 / lookups);
}

// ---- Version 7+ nodelist -----------------------------------------------------------

struct NodeItem {
    std::string key;
    int32_t record;
};

// A leaf holds up to 30 keys, and an index block up to 20 separators.
constexpr std::size_t leafEntries = 30;
constexpr std::size_t indexEntries = 20;

// Lays the items out as a B-tree below a new block and returns its number.
int32_t BuildNdx(fixture::NdxIndex& ndx, const std::vector<NodeItem>& items, std::size_t low, std::size_t high)
{
    // The slot is reserved before the subtrees are built, so a parent's number is lower than its
    // children's; it is filled by index at the end because the recursive emplace_back calls may
    // move the vector.
    const std::size_t count = high - low;
    const std::size_t at = ndx.blocks.size();
    ndx.blocks.emplace_back();
    fixture::NdxBlock block;
    if (count <= leafEntries) {
        for (std::size_t i = low; i < high; ++i)
            block.entries.push_back({items[i].key, items[i].record});
    } else {
        // Separators spread evenly; the runs between them become the subtrees.
        const std::size_t separators = std::min(indexEntries, count / (leafEntries + 1));
        const std::size_t run = (count - separators) / (separators + 1);
        block.leaf = false;
        std::size_t next = low;
        for (std::size_t s = 0; s <= separators; ++s) {
            const std::size_t end = s == separators ? high : next + run;
            const int32_t subtree = end > next ? BuildNdx(ndx, items, next, end) : -1;
            // Each separator's subtree holds the run after it; firstSubtree holds the run before
            // the first separator, and an empty run would get -1.
            if (s == 0)
                block.firstSubtree = subtree;
            else
                block.entries.back().subtree = subtree;
            if (s < separators) {
                block.entries.push_back({items[end].key, items[end].record});
                next = end + 1;
            }
        }
    }
    ndx.blocks[at] = block;
    // Block numbers count from 1, so the vector index is one less.
    return static_cast<int32_t>(at + 1);
}

void BenchNodelist(const fs::path& dir, int nodes, int lookups)
{
    fixture::DtpFile dtp(2, 3);
    fixture::DatFile dat;
    std::vector<NodeItem> items;
    for (int i = 0; i < nodes; ++i) {
        // Nodes fill nets of 200 from net 100: i = 450 becomes 2:102/51.
        const uint16_t net = static_cast<uint16_t>(100 + i / 200);
        const uint16_t node = static_cast<uint16_t>(1 + i % 200);
        fixture::V7Record record;
        record.zone = 2;
        record.net = net;
        record.node = node;
        record.system = "BOX " + std::to_string(i);
        record.sysop = "SYSOP " + std::to_string(i);
        record.city = "KIEL";
        record.phone = "49-431-" + std::to_string(i);
        record.trailer = fixture::DtpPointer(dtp.add(",1,Box,Kiel,Sysop,49-431-1,9600,CM,XA,V34", false));
        // Each key is paired with the record number that dat.add returned for it.
        items.push_back({fixture::NodeKey(2, net, node), dat.add(record)});
    }
    fixture::NdxIndex ndx;
    ndx.root = BuildNdx(ndx, items, 0, items.size());
    WriteFile(dir / "NODEX.NDX", ndx.bytes());
    WriteFile(dir / "NODEX.DAT", dat.bytes());
    WriteFile(dir / "NODEX.DTP", dtp.bytes());
    // The global configuration must point at these files before FindFidoAddr runs.
    config.SetNodelistType(CConfig::nodelistVersion7plus).SetNodelistPath(dir.c_str());

    std::mt19937 random(11);
    std::vector<CFidoAddr> wanted;
    for (int i = 0; i < lookups; ++i) {
        const int n = static_cast<int>(random() % nodes);
        // Addresses use the same mapping as the records, so every lookup should succeed; the check
        // below reports any that don't.
        wanted.emplace_back(2, 100 + n / 200, 1 + n % 200, 0, "");
    }
    int found = 0;
    const double ours = SecondsOf([&] {
        CFidoNode node;
        for (const CFidoAddr& addr : wanted)
            found += FindFidoAddr(node, addr);
    });

    const int ndxFd = open((dir / "NODEX.NDX").c_str(), O_RDONLY);
    const int datFd = open((dir / "NODEX.DAT").c_str(), O_RDONLY);
    const int dtpFd = open((dir / "NODEX.DTP").c_str(), O_RDONLY);
    const long ndxBlocks = static_cast<long>(ndx.blocks.size());
    const long datSize = static_cast<long>(dat.bytes().size());
    const long dtpSize = static_cast<long>(dtp.bytes().size());
    char bytes[512];
    const double theirs = SecondsOf([&] {
        for (int i = 0; i < lookups; ++i) {
            // Each anchor lookup reads a random 512-byte index block past the first 512 bytes, and
            // 64 bytes at random offsets in the record and trailer files.
            if (pread(ndxFd, bytes, 512, 512 * (1 + static_cast<long>(random() % ndxBlocks))) < 0 ||
                pread(datFd, bytes, 64, static_cast<long>(random() % datSize)) < 0 ||
                pread(dtpFd, bytes, 64, static_cast<long>(random() % dtpSize)) < 0)
                break;
        }
    });
    close(ndxFd);
    close(datFd);
    close(dtpFd);
    if (found != lookups)
        std::printf("NODEX: only %d of %d addresses found\n", found, lookups);
    Print("Version 7+ address lookup", "us", ours * 1e6 / lookups, "three preads", theirs * 1e6 / lookups);
}

// ---- writes in a shared outbound ---------------------------------------------------

void BenchWrites(const fs::path& dir, int writes)
{
    // fido/ is writable by the user's group, as on systems with a private group
    // for every user; the outbound is reached through the user's link in it.
    const fs::path fido = dir / "fido";
    // The .pnt folder exists before timing starts, so the request path needs no directory to be
    // made.
    fs::create_directories(dir / "spool" / "out" / "00f00064.pnt");
    fs::create_directories(fido);
    // Mode 02775 makes fido/ writable by owner and group and sets the set-group-ID bit, so entries
    // made in it take its group.
    chmod(fido.c_str(), 02775);
    // The link points from fido/spool to the real spool, so both paths below resolve through a
    // symbolic link in a group-writable folder.
    fs::create_directory_symlink(dir / "spool", fido / "spool");
    const std::string request = (fido / "spool" / "out" / "00f00064.pnt" / "0000000a.req").string();
    const std::string flag = (fido / "spool" / "out" / "vesk.now").string();
    const IString line("FILES.ZIP !SECRETPW\r\n");

    bool written = true;
    const double ours = SecondsOf([&] {
        // The loop stops at the first failed open, lock or append; each pass uses a fresh
        // AppendFile.
        for (int i = 0; i < writes && written; ++i) {
            AppendFile file;
            written = file.open(request.c_str(), IFilePermissions::noOthers) && file.lock() && file.append(line);
        }
    });
    const double theirs = SecondsOf([&] {
        for (int i = 0; i < writes; ++i) {
            const int fd = open(request.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0660);
            // fdatasync makes each anchor write reach the disk before the next open.
            if (fd < 0 || flock(fd, LOCK_EX) != 0 || write(fd, line, line.length()) < 0 || fdatasync(fd) != 0)
                written = false;
            close(fd);
        }
    });
    if (!written)
        std::printf("request file: not written through the link (is the user's group shared?)\n");
    Print("request file append", "us", ours * 1e6 / writes, "open, flock, write, sync", theirs * 1e6 / writes);

    bool flagged = true;
    const double oursFlag = SecondsOf([&] {
        for (int i = 0; i < writes && flagged; ++i)
            flagged = CreateEmptyFile(flag.c_str());
    });
    const double theirsFlag = SecondsOf([&] {
        // An O_TRUNC open creates the flag file or empties it, as the anchor for CreateEmptyFile.
        for (int i = 0; i < writes; ++i)
            close(open(flag.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    });
    if (!flagged)
        std::printf("flag file: not made through the link (is the user's group shared?)\n");
    Print("flag file", "us", oursFlag * 1e6 / writes, "open with O_TRUNC", theirsFlag * 1e6 / writes);
}

} // namespace

int main(int argc, char** argv)
{
    // A missing argument gives 1, and a zero, negative or non-numeric one is raised to 1.
    const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const fs::path dir = fs::temp_directory_path() / ("vesk-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::printf("%-34s %14s  %-22s %14s\n", "our figure", "", "anchor", "");
    BenchArchives(dir, 2000 * scale);
    BenchFileIndex(dir, 20000 * scale, 20000 * scale);
    BenchNodelist(dir, 20000 * scale, 20000 * scale);
    BenchWrites(dir, 2000 * scale);
    // remove_all deletes the link itself without following it; the spool it points to lies inside
    // dir and goes with the rest.
    fs::remove_all(dir);
    return 0;
}
