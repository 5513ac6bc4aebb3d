/*
 * Scans the command once, byte by byte, collecting the current word. A blank or tab outside quotes
 * ends it.
 */
#include "CommandWords.h"

std::vector<IString> SplitCommandWords(const IString& command)
{
    std::vector<IString> words;
    IString word;
    bool inWord = false;
    bool quoted = false;
    // IString positions start at 1 and run up to length.
    for (unsigned long pos = 1; pos <= command.length(); ++pos) {
        const char c = command[pos];
        if (c == '"') {
            quoted = !quoted;
            // A quote alone still marks a word, so "" yields an empty one.
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord)
                words.push_back(word);
            word = IString();
            inWord = false;
        } else {
            word += IString(c);
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}
