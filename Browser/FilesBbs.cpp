/*
 * Reads FILES.BBS whole into Line records that keep their own line ends, edits the records in
 * memory and writes them all back through IAtomicFile. listPath settles which file is meant.
 * readLines and writeLines convert between bytes and records. belongsTo, isContinuation and
 * sortsAfter decide which records an edit touches. Removal drops whole entries; adding rewrites
 * the first matching line or inserts one line in sorted position, and every other line is written
 * back unchanged.
 */
#include "FilesBbs.h"

#include "DirectorySearch.h"
#include "File.h"
#include "FileErrorText.h"
#include "IAtomicFile.h"
#include "IStringTable.h"

#include <cerrno>
#include <string>
#include <vector>

namespace {

// The string table entry shown below the path when FILES.BBS cannot be read.
constexpr unsigned long notWrittenText = 5092;
constexpr const char* listName = "FILES.BBS";
constexpr long readChunk = 32768;

// One line as it stands in the file: its text and the line end that
// followed it (empty for a last line without one).
struct Line {
    std::string text;
    std::string end;
};

// Folds only "A" to "Z", so bytes above 127 must match exactly.
char fold(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The name must match the line's start, folded, and be followed by a blank, a tab or the end of
// the line: "foo.zip" owns "FOO.ZIP  text" but not "foo.zipx". An empty name owns no line.
bool belongsTo(const std::string& line, const std::string& name)
{
    if (name.empty() || line.size() < name.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (fold(line[i]) != fold(name[i]))
            return false;
    }
    return line.size() == name.size() || line[name.size()] == ' ' || line[name.size()] == '\t';
}

bool isContinuation(const std::string& line)
{
    // Only the first character counts, so an indented line is not a continuation.
    return !line.empty() && (line[0] == '>' || line[0] == '+');
}

// line compared with name over the length of line, without regard to case:
// where name ends first, line is greater.
bool sortsAfter(const std::string& line, const std::string& name)
{
    // A line that is a prefix of name never sorts after it: "foo" against "foo.zip" runs out of
    // line and gives false, while "foo.zip x" against "foo" meets byte 0 of name at "." and gives
    // true.
    for (size_t i = 0; i < line.size(); ++i) {
        const unsigned char a = static_cast<unsigned char>(fold(line[i]));
        const unsigned char b = i < name.size() ? static_cast<unsigned char>(fold(name[i])) : 0;
        if (a != b)
            return a > b;
    }
    return false;
}

// The path of the directory's FILES.BBS in whatever case it exists; the
// upper-case name when there is none.
IString listPath(const IString& dir)
{
    // An empty dir is searched as "." but stays empty in the result, so the path is relative.
    const IString found = FindFileIgnoringCase(dir.length() ? dir : IString("."), listName);
    if (found.length())
        return dir + IString(found).subString(found.length() - 8);
    return dir + listName;
}

bool readLines(const IString& path, std::vector<Line>& lines)
{
    CFile file(readChunk);
    if (file.Open(path, CFile::readOnly) != 0)
        return false;
    std::string content;
    std::vector<char> chunk(readChunk);
    for (long got; (got = file.Read(chunk.data(), readChunk)) > 0;)
        content.append(chunk.data(), static_cast<size_t>(got));
    // A total that differs from the file's length, from a read error or a file changing size,
    // fails the read, so a partial list is never written over the full one.
    if (static_cast<long>(content.size()) != file.Length())
        return false;
    size_t start = 0;
    // Splits at LF only; a CR moves into the line end only directly before the LF, so a stray CR
    // stays in the text. "a\r\nb" gives "a" with CR LF and "b" with no end; a final LF adds no
    // empty line, and an empty file gives no lines.
    while (start < content.size()) {
        const size_t lf = content.find('\n', start);
        const size_t stop = lf == std::string::npos ? content.size() : lf;
        Line line;
        line.text = content.substr(start, stop - start);
        if (lf != std::string::npos) {
            line.end = "\n";
            if (!line.text.empty() && line.text.back() == '\r') {
                line.text.pop_back();
                line.end = "\r\n";
            }
        }
        lines.push_back(std::move(line));
        start = stop + 1;
    }
    return true;
}

bool writeLines(const IString& path, const std::vector<Line>& lines)
{
    IAtomicFile file(path);
    for (const Line& line : lines) {
        // Returns at the first failed write without calling commit.
        if (!file.write(line.text.data(), line.text.size()) || !file.write(line.end.data(), line.end.size()))
            return false;
    }
    return file.commit();
}

IString failureText(const IString& path)
{
    return path + "\n\n" + IStringTable::loadUserString(notWrittenText);
}

std::string withoutLineBreaks(const IString& text)
{
    std::string clean;
    // Walks the IString by its length, so embedded NULs are seen and dropped instead of ending the
    // text.
    for (unsigned long i = 0; i < text.length(); ++i) {
        const char c = static_cast<const char*>(text)[i];
        if (c != '\r' && c != '\n' && c != '\0')
            clean += c;
    }
    return clean;
}

Line entryLine(const std::string& name, const std::string& description)
{
    return Line{name + " " + description, "\r\n"};
}

// Puts a new line at position, giving the line before it a line end when it
// was the last line without one.
void insertLine(std::vector<Line>& lines, size_t position, Line line)
{
    // Without this the old last line and the new line would run together in the written file.
    if (position > 0 && lines[position - 1].end.empty())
        lines[position - 1].end = "\r\n";
    lines.insert(lines.begin() + static_cast<long>(position), std::move(line));
}

}  // namespace

int RemoveFilesBbsEntry(const IString& dir, const IString& name, IString& errorText)
{
    const IString path = listPath(dir);
    if (!FileExists(path))
        return 0;
    std::vector<Line> lines;
    if (!readLines(path, lines)) {
        errorText = failureText(path);
        return 0;
    }
    const std::string key(static_cast<const char*>(name), name.length());
    std::vector<Line> kept;
    bool removed = false;
    // Each matching line and the continuation lines straight after it are skipped; continuation
    // lines after a kept line stay with it. When nothing matched, the file is not rewritten and
    // the result is still 1.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!belongsTo(lines[i].text, key)) {
            kept.push_back(lines[i]);
            continue;
        }
        removed = true;
        while (i + 1 < lines.size() && isContinuation(lines[i + 1].text))
            ++i;
    }
    if (removed && !writeLines(path, kept)) {
        errorText = UnwritableFileText(path, errno);
        return 0;
    }
    return 1;
}

int AddFilesBbsEntry(const IString& dir, const IString& name, const IString& description,
                     IString& errorText, int keepDescription)
{
    const IString path = listPath(dir);
    // The entry is written in the caller's spelling of name, so a rewritten line takes its case
    // from name, not from the file.
    const std::string key(static_cast<const char*>(name), name.length());
    const std::string text = withoutLineBreaks(description);
    std::vector<Line> lines;
    if (FileExists(path) && !readLines(path, lines)) {
        errorText = failureText(path);
        return 0;
    }

    bool found = false;
    // Known before the loop because a sorted insertion happens only when no line of name exists
    // anywhere in the list.
    for (const Line& line : lines)
        found = found || belongsTo(line.text, key);

    std::vector<Line> result;
    bool written = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // Only the first matching line is rewritten; later lines of the name are dropped, and with
        // keepDescription their continuation lines stay in the result.
        if (belongsTo(line.text, key)) {
            if (!written) {
                // The text after the name and one separator: "foo.zip  Nice" keeps " Nice", so
                // both blanks survive; a line holding only the name gives "foo.zip " with a
                // trailing blank.
                const std::string kept = line.text.size() > key.size() ? line.text.substr(key.size() + 1) : std::string();
                result.push_back(Line{key + " " + (keepDescription ? kept : text), line.end.empty() ? "" : line.end});
                written = true;
            }
            if (!keepDescription) {
                while (i + 1 < lines.size() && isContinuation(lines[i + 1].text))
                    ++i;
            }
            continue;
        }
        // Empty lines never qualify, as sortsAfter of an empty line is false. Entering "b.zip"
        // into "a.zip x", " more", "c.zip y" puts it before "c.zip y".
        if (!found && !written && line.text.compare(0, 1, " ") != 0 && !isContinuation(line.text)
            && sortsAfter(line.text, key)) {
            result.push_back(entryLine(key, text));
            written = true;
        }
        result.push_back(line);
    }
    // No later line sorted after it, or the list is empty or new: the entry goes last with a CR LF
    // end.
    if (!written)
        insertLine(result, result.size(), entryLine(key, text));

    if (!writeLines(path, result)) {
        // errno is read straight after the failed write for the error text.
        errorText = UnwritableFileText(path, errno);
        return 0;
    }
    return 1;
}
