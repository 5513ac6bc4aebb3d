/*
 * Builds an IString argument vector from word literals, one element each, in order.
 */
#include "CommandArguments.h"

std::vector<IString> Command(std::initializer_list<const char*> words)
{
    std::vector<IString> arguments;
    for (const char* word : words)
        arguments.emplace_back(word);
    return arguments;
}
