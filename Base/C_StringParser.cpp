/*
 * Cuts a text into pieces using one heap State that copies of a parser share and count, so every
 * step of a chain moves one common position. A target step names the string to fill and gives it
 * the rest of the text. Each delimiter step then trims that string to the piece before the
 * delimiter and moves the position past it.
 */
#include "C_StringParser.h"

#include <cstring>

struct C_StringParser::State {
    explicit State(const C_String& text) : text(text) {}

    C_String text;
    C_String* target = nullptr;
    long position = 0;
    long references = 1;
};

C_StringParser::C_StringParser(const C_String& text)
    : m_state(new State(text))
{
}

C_StringParser::C_StringParser(const C_StringParser& other)
    : m_state(other.m_state)
{
    ++m_state->references;
}

C_StringParser::~C_StringParser()
{
    // The last copy to be destroyed frees the shared state.
    if (--m_state->references == 0)
        delete m_state;
}

C_StringParser& C_StringParser::operator>>(C_String& target)
{
    m_state->target = &target;
    target = m_state->text.SubString(int(m_state->position));
    return *this;
}

C_StringParser& C_StringParser::operator>>(char delimiter)
{
    cut(m_state->text.Find(delimiter, int(m_state->position)), 1);
    return *this;
}

C_StringParser& C_StringParser::operator>>(const char* delimiter)
{
    long length = delimiter ? std::strlen(delimiter) : 0;
    cut(m_state->text.Find(delimiter, int(m_state->position)), length);
    return *this;
}

// Fills the target with the text from the position up to found (the rest
// when found is notFound) and moves the position behind the delimiter.
void C_StringParser::cut(long found, long delimiterLength)
{
    State& s = *m_state;
    if (!s.target)
        return;
    long length = s.text.Length();
    if (s.position >= length) {
        *s.target = "";
        return;
    }
    // With "key=value": ">> key" sets key to "key=value", ">> '='" finds 3, so key becomes "key"
    // and the position 4, and ">> value" sets value to "value".
    if (found == C_String::notFound) {
        *s.target = s.text.SubString(int(s.position));
        s.position = length;
    } else {
        *s.target = s.text.SubString(int(s.position), int(found - s.position));
        // The target stays set, so a further delimiter refills the same target with the next
        // piece.
        s.position = found + delimiterLength;
    }
}
