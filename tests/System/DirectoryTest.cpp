/*
 * Tests the directory listing class against a scratch directory made by TempDir. Each test creates
 * entries, reads a wildcard spec with Read, and walks the result with First and Next. Names and
 * Only wrap that walk: Names gathers every name sorted, so listing order never matters, and Only
 * expects Read and First to report 1 and returns the item. The tests fix which entries are listed,
 * what an empty result returns, how a second Read replaces the first, and how write times and
 * sizes are packed into an item.
 */
#include "C_Directory.h"
#include "TempDir.h"

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// The names a listing of spec gives, sorted.
std::vector<std::string> Names(const std::string& spec)
{
    C_Directory listing;
    // Read's result is ignored here; an empty listing still gives an empty vector because First
    // then returns 0, as NothingToListGivesZero checks.
    listing.Read(spec.c_str());
    std::vector<std::string> names;
    C_FileItem item;
    // First rewinds to the first entry and Next advances; each returns nonzero only while it
    // filled item, so the loop ends at the first 0.
    for (int more = listing.First(item); more; more = listing.Next(item))
        names.push_back(static_cast<const char*>(item.Name()));
    // Sorting makes the comparisons independent of the order the listing hands names out.
    std::sort(names.begin(), names.end());
    return names;
}

// Sets both the access and modification time to a local wall-clock time. tm_isdst -1 lets mktime
// work out daylight saving itself, so the time read back in local form is the one asked for. For
// example, 2001-03-05 becomes tm_year 101 and tm_mon 2.
void SetWriteTime(const std::filesystem::path& path, int year, int month, int day, int h, int m, int s)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = h;
    local.tm_min = m;
    local.tm_sec = s;
    local.tm_isdst = -1;
    struct timespec times[2] = {{mktime(&local), 0}, {mktime(&local), 0}};
    // In a void helper ASSERT_EQ returns only from this helper, not from the calling test.
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

C_FileItem Only(const std::string& spec)
{
    C_Directory listing;
    // EXPECT rather than ASSERT so the helper can still return a value; on failure the caller gets
    // a default-constructed item.
    EXPECT_EQ(listing.Read(spec.c_str()), 1);
    C_FileItem item;
    EXPECT_EQ(listing.First(item), 1);
    return item;
}

TEST(DirectoryTest, ListsOnlyVisibleRegularFiles)
{
    TempDir dir;
    dir.write("plain.txt", "abc");
    dir.write(".hidden", "x");
    dir.write("readonly.zip", "");
    // Clearing every write bit is what the listing reports as readOnly.
    chmod((dir / "readonly.zip").c_str(), 0444);
    std::filesystem::create_directory(dir / "sub");
    // A link to a regular file is listed with its target's data, while the dangling link below is
    // not listed.
    std::filesystem::create_symlink(dir / "plain.txt", dir / "link.txt");
    std::filesystem::create_symlink(dir / "gone", dir / "dangling");
    // Binding a Unix socket leaves a socket entry in the directory, a kind of file the listing
    // must skip.
    int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string socketPath = (dir / "socket").string();
    // sun_path needs room for the terminating zero; address was zero-initialized, so copying only
    // the characters leaves it terminated.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    // dir.dir() ends with a separator, so patterns are appended directly. "*" skips the dot file,
    // the subdirectory, the dangling link and the socket.
    EXPECT_EQ(Names(dir.dir() + "*"), (std::vector<std::string>{"link.txt", "plain.txt", "readonly.zip"}));
    EXPECT_EQ(Names(dir.dir() + "*.zip"), std::vector<std::string>{"readonly.zip"});
    // Names starting with a dot come only from a pattern that starts with one; "." and ".." are
    // not in the result.
    EXPECT_EQ(Names(dir.dir() + ".*"), std::vector<std::string>{".hidden"});
    EXPECT_EQ(Only(dir.dir() + "readonly.zip").Attribs(), C_FileItem::readOnly);
    EXPECT_EQ(Only(dir.dir() + "plain.txt").Attribs(), 0u);
    // Size follows the link: the 3 bytes of "abc" in plain.txt.
    EXPECT_EQ(Only(dir.dir() + "link.txt").Size(), 3u);
    close(sock);
}

TEST(DirectoryTest, NothingToListGivesZero)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "only");
    std::filesystem::create_directory(dir / "only" / "sub");
    // Five ways to get nothing: a directory holding only a subdirectory, a missing directory, a
    // pattern with no match, a spec with backslashes, and the empty spec.
    for (std::string spec : {dir.dir() + "only/*", dir.dir() + "missing/*", dir.dir() + "only/*.zip",
                             std::string("C:\\FILES\\/*"), std::string()}) {
        SCOPED_TRACE(spec);
        C_Directory listing;
        EXPECT_EQ(listing.Read(spec.c_str()), 0);
        struct stat status{};
        // The item is filled with "." first, so the last check proves a failed First leaves it
        // untouched.
        C_FileItem item(".", status);
        EXPECT_EQ(listing.First(item), 0);
        EXPECT_STREQ(item.Name(), ".");
    }
}

TEST(DirectoryTest, ASecondReadReplacesTheListing)
{
    TempDir dir;
    dir.write("a.txt", "");
    dir.write("b.zip", "");
    C_Directory listing;
    EXPECT_EQ(listing.Read((dir.dir() + "*.txt").c_str()), 1);
    EXPECT_EQ(listing.Read((dir.dir() + "*.zip").c_str()), 1);
    C_FileItem item;
    ASSERT_EQ(listing.First(item), 1);
    EXPECT_STREQ(item.Name(), "b.zip");
    // Next past the end keeps returning 0, and First can still rewind afterwards.
    EXPECT_EQ(listing.Next(item), 0);
    EXPECT_EQ(listing.Next(item), 0);
    EXPECT_EQ(listing.First(item), 1);
}

TEST(DirectoryTest, LongNamesComeBackWhole)
{
    TempDir dir;
    // 255 bytes is the longest name common Linux file systems allow.
    const std::string name(255, 'n');
    dir.write(name, "");
    EXPECT_EQ(Names(dir.dir() + "*"), std::vector<std::string>{name});
}

// The packed record keeps two-second steps and the years 1980 to 2107.
TEST(DirectoryTest, WriteTimesArePackedAndClamped)
{
    struct Case {
        const char* why;
        int year, month, day, h, m, s;
        const char* date;
        const char* time;
    } cases[] = {
        {"odd seconds round down", 2001, 3, 5, 23, 59, 59, "2001-03-05", "23:59:58"},
        {"first packed day", 1980, 1, 1, 0, 0, 0, "1980-01-01", "00:00:00"},
        {"before 1980", 1975, 6, 15, 12, 0, 0, "1980-01-01", "00:00:00"},
        {"after 2107", 2200, 6, 15, 12, 0, 0, "2107-12-31", "23:59:58"},
    };
    TempDir dir;
    dir.write("f", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Every case rewrites the time of the same file and reads it back through a fresh listing.
        // In the first case 23:59:59 is stored in two-second steps and reads back as 23:59:58.
        SetWriteTime(dir / "f", c.year, c.month, c.day, c.h, c.m, c.s);
        C_FileItem item = Only(dir.dir() + "f");
        // AsString reads %M by type: in a date it is the month, in a time the minutes, as the
        // expected strings show.
        EXPECT_STREQ(item.LastWriteDate().AsString("%Y-%M-%D"), c.date);
        EXPECT_STREQ(item.LastWriteTime().AsString("%H:%M:%S"), c.time);
    }
}

TEST(DirectoryTest, SizesBeyond32BitsReadAsTheLargest)
{
    TempDir dir;
    int handle = open((dir / "big").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(handle, 0);
    // 5LL << 30 is 5,368,709,120 bytes, above the 4,294,967,295 that 32 bits hold, so Size reports
    // that largest value. ftruncate makes a sparse file, so no disk space is used.
    ASSERT_EQ(ftruncate(handle, 5LL << 30), 0);
    close(handle);
    EXPECT_EQ(Only(dir.dir() + "big").Size(), 0xFFFFFFFFu);
}

} // namespace
