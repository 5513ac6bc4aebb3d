#include "UnpackerCommand.h"

#include "CommandWords.h"

namespace {

IString Replaced(const IString& word, const IString& archive, const IString& member)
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
            result += unpackerTarget;
        ++pos;
    }
    return result;
}

}  // namespace

// The unpackers read their member arguments as wildcard patterns, so a name
// with pattern characters could extract other members than the one chosen
// ("A[1].TXT" gives "A1.TXT"). A leading "!" names a list file of members to
// arj, a leading "@" to unrar and 7z: "!/dev/zero" would keep arj reading
// for ever.
bool IsSafeMemberName(const IString& name)
{
    if (name.length() == 0 || name.includes(".."))
        return false;
    switch (name[1]) {
    case '-': case '!': case '@': case '/': case '\\':
        return false;
    default:
        break;
    }
    for (unsigned long pos = 1; pos <= name.length(); ++pos) {
        const unsigned char c = name[pos];
        if (c < 0x20 || c == 0x7f || c == '*' || c == '?' || c == '[' || c == ']')
            return false;
    }
    return true;
}

std::vector<IString> UnpackerCommand(const IString& commandTemplate, const IString& archive,
                                     const IString& member)
{
    const std::vector<IString> words = SplitCommandWords(commandTemplate);
    if (words.empty() || !IsSafeMemberName(member))
        return {};
    std::vector<IString> arguments{words.front()};
    for (std::size_t i = 1; i < words.size(); ++i) {
        IString argument = Replaced(words[i], archive, member);
        if (argument.length() > 0 || words[i].length() == 0)
            arguments.push_back(argument);
    }
    return arguments;
}
