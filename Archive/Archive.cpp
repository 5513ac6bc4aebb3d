#include "Archive.h"

#include "CommandWords.h"
#include "FileOperations.h"
#include "StartProgram.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// A member name is handed to the unpacker only when it names one file inside the
// target directory and cannot be taken for an option. The unpackers read their member
// arguments as wildcard patterns, so a name with pattern characters could extract other
// members than the one chosen ("A[1].TXT" gives "A1.TXT").
bool IsSafeMemberName(const IString& name)
{
    if (name.length() == 0 || name[1] == '-' || name.includes("..") || name.includes('/') ||
        name.includes('\\'))
        return false;
    for (unsigned long pos = 1; pos <= name.length(); ++pos) {
        const unsigned char c = name[pos];
        if (c < 0x20 || c == 0x7f || c == '*' || c == '?' || c == '[' || c == ']')
            return false;
    }
    return true;
}

// The child runs elsewhere, so relative paths are taken from the caller's directory.
IString Absolute(const IString& path)
{
    if (path[1] == '/')
        return path;
    const IString current = CurrentDirectory();
    return (current == "/" ? current : current + "/") + path;
}

IString Replaced(const IString& word, const IString& archive, const IString& member,
                 const IString& target)
{
    IString result;
    const unsigned long length = word.length();
    for (unsigned long pos = 1; pos <= length; ++pos) {
        if (word[pos] != '%') {
            result += IString(word[pos]);
            continue;
        }
        const char code = pos < length ? word[pos + 1] : '\0';
        if (code == 'A' || code == 'a')
            result += archive;
        else if (code == 'F' || code == 'f')
            result += member;
        else if (code == 'T' || code == 't')
            result += target;
        ++pos;
    }
    return result;
}

}  // namespace

CArchive::CArchive() : CFile(FileBufferSize), m_buffer(new char[BufferSize])
{
}

CArchive::~CArchive() = default;

int CArchive::Open(const char* path)
{
    if (CFile::Open(path, CFile::readOnly) != 0)
        return 0;
    const int ready = initialize();
    if (!ready)
        Close();
    return ready;
}

int CArchive::ReadNextItem(CArchiveItem&)
{
    return 0;
}

int CArchive::initialize()
{
    return 1;
}

bool CArchive::readHeader(long count)
{
    return count >= 0 && count <= BufferSize && Read(m_buffer.get(), count) == count;
}

bool CArchive::skipTo(int64_t offset)
{
    if (offset >= Tell() && offset <= Length() && Seek(offset) == offset)
        return true;
    Seek(Length());
    return false;
}

int64_t CArchive::offsetAfter(int64_t start, uint64_t length) const
{
    if (start < 0 || start > Length() || length > static_cast<uint64_t>(Length() - start))
        return -1;
    return start + static_cast<int64_t>(length);
}

IString CArchive::nameAt(const char* text, long size)
{
    const void* end = std::memchr(text, '\0', static_cast<std::size_t>(size));
    const long length = end ? static_cast<const char*>(end) - text : size;
    return IString(text, static_cast<unsigned long>(length));
}

void CArchive::SetUnpacker(const char* command)
{
    m_unpacker = command ? command : "";
}

int CArchive::Extract(const char* fileName, const char* targetDir, int* exitCode, int background)
{
    const IString member = fileName ? fileName : "";
    const IString target = targetDir ? targetDir : "";
    const IString archive = FileName();
    std::vector<IString> words = SplitCommandWords(m_unpacker);
    if (words.empty() || archive.length() == 0 || target.length() == 0 || !IsSafeMemberName(member))
        return EINVAL;

    const IString archivePath = Absolute(archive);
    const IString targetPath = Absolute(target);
    std::vector<IString> arguments{words.front()};
    for (std::size_t i = 1; i < words.size(); ++i) {
        IString argument = Replaced(words[i], archivePath, member, targetPath);
        // A word of placeholders that stand for nothing ("%%") is no argument at all.
        if (argument.length() > 0 || words[i].length() == 0)
            arguments.push_back(argument);
    }
    return StartProgram(arguments, targetPath, exitCode, background);
}
