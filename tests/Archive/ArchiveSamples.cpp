/*
 * Builds the sample archives on first request and lists archives in two ways so tests can compare
 * them. The source files are written once, with fixed modification times, into a temporary
 * directory that lasts for the whole program. Each recipe then runs an external archiver in that
 * directory, or uses the ZOO and RAR writers, and its archive is kept by label. ListArchive walks
 * a file with the reader under test, and ListWithLsar parses lsar's JSON output. Both produce
 * ListedMember values with the same stamp format, so tests can compare the two lists directly.
 */
#include "ArchiveSamples.h"

#include "ArchiveFixtures.h"
#include "CreateArchive.h"
#include "TempDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

namespace {

struct SourceFile {
    std::string name;
    std::string data;
    int stamp[6]; // year, month, day, hour, minute, second (UTC, even seconds)
};

// Built once as a function-local static. The set includes an empty file, a file in a subdirectory,
// bytes outside ASCII, a leap day and the last second a DOS time can hold.
const std::vector<SourceFile>& SourceFiles()
{
    static const std::vector<SourceFile> files = {
        {"FILES.TXT",
         "AREA 1: Utilities\r\nVESK.ZIP   12345 05-03-98 File-request tool\r\n"
         "NODELIST.Z45 234567 06-11-98 Nodelist, week 45\r\nREADME.1ST  1k  Read me first\r\n",
         {1998, 3, 5, 12, 34, 56}},
        {"README.1ST", "Read the files list first.\r\n", {2001, 12, 31, 23, 59, 58}},
        {"EMPTY.TXT", "", {2024, 2, 29, 8, 0, 0}},
        {"DIR/NOTES.DOC", std::string(90, '\xb0') + "notes", {1985, 7, 4, 6, 7, 8}},
    };
    return files;
}

// Packs the stamp into DOS date and time words for the in-process writers.
FixtureMember Member(const SourceFile& file, const std::string& name)
{
    return {name, file.data, PackDosDate(file.stamp[0], file.stamp[1], file.stamp[2]),
            PackDosTime(file.stamp[3], file.stamp[4], file.stamp[5])};
}

// Each of these names is a path relative to the source directory.
const std::vector<std::string> allFiles = {"FILES.TXT", "README.1ST", "EMPTY.TXT", "DIR/NOTES.DOC"};
// Level 1 keeps directories in extended headers, which the reader does not take; ARC
// keeps no directories.
const std::vector<std::string> flatFiles = {"FILES.TXT", "README.1ST", "EMPTY.TXT"};

// Runs an archiver in the source directory with the files added to its arguments.
void Archive(const std::filesystem::path& src, std::vector<std::string> argv,
             const std::vector<std::string>& files)
{
    // The names are appended after the options, and the archiver runs in the source directory so
    // it stores relative paths such as DIR/NOTES.DOC. A nonzero exit code throws with the
    // program's output.
    argv.insert(argv.end(), files.begin(), files.end());
    const ProgramResult result = RunProgram(src, argv);
    if (result.exitCode != 0)
        throw std::runtime_error(argv[0] + " failed: " + result.output);
}

void MakeZoo(const std::filesystem::path& archive)
{
    const std::vector<SourceFile>& files = SourceFiles();
    ZooWriter zoo;
    zoo.add(Member(files[0], "FILES.TXT"));
    // OLD.TXT is the deleted entry. ListWithLsar skips deleted entries, so the reader under test
    // must skip it too for the lists to match.
    zoo.add(Member(files[1], "OLD.TXT"), true);
    zoo.add(Member(files[1], "README.1ST"));
    zoo.add(Member(files[2], "EMPTY.TXT"));
    WriteFileBytes(archive, zoo.bytes());
}

// A comment block and a "CMT" sub-block sit among the files, so the reader has to step over blocks
// that are not files. The backslash name is turned into "/" by WithSlashes.
void MakeRar(const std::filesystem::path& archive)
{
    const std::vector<SourceFile>& files = SourceFiles();
    RarWriter rar;
    rar.addComment("Vesk sample archive");
    rar.addFile(Member(files[0], "FILES.TXT"));
    rar.addSubBlock("CMT", "a newer comment");
    rar.addFile(Member(files[3], "DIR\\NOTES.DOC"));
    rar.addFile(Member(files[1], "README.1ST"));
    rar.addFile(Member(files[2], "EMPTY.TXT"));
    WriteFileBytes(archive, rar.bytes());
}

using Maker = void (*)(const std::filesystem::path& src, const std::string& archive);

// Gives each sample's label, the reader kind that lists it, its file name in the sample directory,
// and how to make it.
struct Recipe {
    const char* label;
    TFileType kind;
    const char* file;
    Maker make;
} const recipes[] = {
    {"Zip", ftZip, "sample.zip",
     [](const auto& src, const auto& out) { Archive(src, {"zip", "-q", out}, allFiles); }},
    {"ArjFromDos", ftArj, "sample-dos.arj",
     [](const auto& src, const auto& out) { Archive(src, {"arj", "a", "-y", "-2d", out}, allFiles); }},
    {"ArjFromUnix", ftArj, "sample-unix.arj",
     [](const auto& src, const auto& out) { Archive(src, {"arj", "a", "-y", out}, allFiles); }},
    {"Arc", ftArc, "sample.arc",
     [](const auto& src, const auto& out) { Archive(src, {"arc", "a", out}, flatFiles); }},
    {"LhaLevel0", ftLha, "sample-lh5.lzh",
     [](const auto& src, const auto& out) { Archive(src, {"lha", "a0", out}, allFiles); }},
    {"LhaLevel1", ftLha, "sample-level1.lzh",
     [](const auto& src, const auto& out) { Archive(src, {"lha", "a1", out}, flatFiles); }},
    {"StoredLevel0ByLha", ftLha, "sample-lh0.lzh",
     [](const auto& src, const auto& out) { Archive(src, {"lha", "az0", out}, allFiles); }},
    {"StoredLevel0ByLzh", ftLzh, "sample-lh0.lzh",
     [](const auto& src, const auto& out) { Archive(src, {"lha", "az0", out}, allFiles); }},
    // Small members are often stored, and a stored member makes the whole
    // archive count as LZH, whatever its header level.
    {"StoredLevel1ByLzh", ftLzh, "sample-lh0-level1.lzh",
     [](const auto& src, const auto& out) { Archive(src, {"lha", "az1", out}, flatFiles); }},
    {"Zoo", ftZoo, "sample.zoo", [](const auto&, const auto& out) { MakeZoo(out); }},
    {"Rar", ftRar, "sample.rar", [](const auto&, const auto& out) { MakeRar(out); }},
};

// The directory of the samples, with the archivers' source files in "src".
const TempDir& SampleDir()
{
    // The static TempDir lives until the program ends. The lambda runs once, on the first call,
    // and creates DIR before writing DIR/NOTES.DOC. Setting the file times is what gives the
    // archivers fixed stamps to record.
    static const TempDir dir;
    static const bool sourcesWritten = [] {
        const std::filesystem::path src = dir / "src";
        std::filesystem::create_directories(src / "DIR");
        for (const SourceFile& file : SourceFiles()) {
            WriteFileBytes(src / file.name, file.data);
            SetFileTime(src / file.name, file.stamp[0], file.stamp[1], file.stamp[2],
                        file.stamp[3], file.stamp[4], file.stamp[5]);
        }
        return true;
    }();
    (void)sourcesWritten;
    return dir;
}

// Uses the same "YYYY-MM-DD HH:MM:SS" form as the first 19 characters of lsar's date, so stamps
// from both listers compare as strings.
std::string Stamp(const CArchiveItem& item)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", item.FileDate().year(),
                  static_cast<int>(item.FileDate().monthOfYear()), item.FileDate().dayOfMonth(),
                  item.FileTime().hours(), item.FileTime().minutes(), item.FileTime().seconds());
    return text;
}

} // namespace

// googletest uses this to print members in failure messages.
void PrintTo(const ListedMember& member, std::ostream* out)
{
    *out << member.name << " " << member.size << " " << member.stamp;
}

// TZ is set on every call, before the cache lookup, so local-time conversions agree with lsar. The
// map keeps the references it returns valid. An archive file that already exists is not made
// again, which is how both lh0 labels share one file. An unknown label throws.
const SampleArchive& Sample(const std::string& label)
{
    // lsar runs with TZ=UTC; times that an archive holds as UTC (ARJ archives made on
    // Unix) must come out the same here.
    setenv("TZ", "UTC", 1);
    tzset();
    static std::map<std::string, SampleArchive> made;
    if (auto found = made.find(label); found != made.end())
        return found->second;
    for (const Recipe& recipe : recipes) {
        if (recipe.label != label)
            continue;
        const std::filesystem::path path = SampleDir() / recipe.file;
        if (!std::filesystem::exists(path))
            recipe.make(SampleDir() / "src", path.string());
        return made.emplace(label, SampleArchive{label, recipe.kind, path}).first->second;
    }
    throw std::invalid_argument("no sample " + label);
}

// The labels come back in the order of the recipe table.
std::vector<std::string> SampleLabels()
{
    std::vector<std::string> labels;
    for (const Recipe& recipe : recipes)
        labels.push_back(recipe.label);
    return labels;
}

// If Open fails, the result is an empty list. Each item must leave Tell() strictly past the
// position before it. More items than the file has bytes also counts as a walk that does not end.
std::vector<ListedMember> ListArchive(TFileType kind, const std::filesystem::path& path)
{
    std::vector<ListedMember> members;
    std::unique_ptr<CArchive> archive = CreateArchive(kind);
    if (!archive->Open(path.c_str()))
        return members;
    const long length = archive->Length();
    long lastPosition = -1;
    CArchiveItem item;
    while (archive->ReadNextItem(item)) {
        members.push_back({std::string(item.FileName()), item.FileSize(), Stamp(item)});
        if (archive->Tell() <= lastPosition || static_cast<long>(members.size()) > length) {
            ADD_FAILURE() << "the walk over " << path << " does not move forwards";
            break;
        }
        lastPosition = archive->Tell();
    }
    archive->Close();
    return members;
}

std::vector<ListedMember> ListWithLsar(const std::filesystem::path& path)
{
    // lsar runs in the archive's directory with JSON output. Output that does not parse gives an
    // empty object, and so an empty list.
    const ProgramResult result = RunProgram(path.parent_path(), {"lsar", "-j", path.string()});
    const QJsonObject listing =
        QJsonDocument::fromJson(QByteArray::fromStdString(result.output)).object();
    std::vector<ListedMember> members;
    for (const QJsonValue& value : listing.value("lsarContents").toArray()) {
        const QJsonObject entry = value.toObject();
        if (entry.value("XADIsDirectory").toInt() || entry.value("ZooIsDeleted").toInt())
            continue;
        // The size is read as a JSON number and truncated to long. Only the first 19 characters of
        // the date are kept.
        members.push_back({entry.value("XADFileName").toString().toStdString(),
                           static_cast<long>(entry.value("XADFileSize").toDouble()),
                           entry.value("XADLastModificationDate").toString().left(19).toStdString()});
    }
    return members;
}

// Takes the list by value and returns the changed copy.
std::vector<ListedMember> WithSlashes(std::vector<ListedMember> members)
{
    for (ListedMember& member : members)
        for (char& c : member.name)
            if (c == '\\')
                c = '/';
    return members;
}
