/*
 * Splits text by scanning back from the limit for the last byte whose class allows a break.
 * LineBreakClassOf gives each byte's class, PieceLength picks the cut, and WrapText loops until
 * the text is used up.
 */
#include "TextWrap.h"

LineBreakClass LineBreakClassOf(unsigned char byte)
{
    switch (byte) {
    case '\'': case '(': case '<': case '[': case '^': case '_': case '{': case '~':
        return LineBreakClass::breakBefore;
    default:
        break;
    }
    const bool letterOrDigit = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z')
                            || (byte >= 'a' && byte <= 'z');
    // Code-page letters with accents and umlauts, and the Greek letters.
    const bool codePageLetter = (byte >= 0x80 && byte <= 0xA7) || (byte >= 0xE0 && byte <= 0xEF);
    // Everything else allows a break after it, blanks and the remaining punctuation included.
    return letterOrDigit || codePageLetter ? LineBreakClass::word : LineBreakClass::breakAfter;
}

namespace {

// The length of the next piece of rest, which is longer than limit.
unsigned long PieceLength(const IString& rest, unsigned long limit)
{
    for (unsigned long pos = limit; pos >= 1; --pos) {
        switch (LineBreakClassOf(static_cast<unsigned char>(rest[pos]))) {
        case LineBreakClass::word:
            continue;
        case LineBreakClass::breakAfter:
            return pos;
        case LineBreakClass::breakBefore:
            // The piece ends before a break-before byte. For "abc(def" with limit 5, the scan
            // meets "(" at 4 and cuts "abc". At position 1 that cut would be empty, so the whole
            // rest stays.
            return pos > 1 ? pos - 1 : rest.length();
        }
    }
    return rest.length();
}

}  // namespace

std::vector<IString> WrapText(const IString& text, unsigned long limit)
{
    std::vector<IString> pieces;
    IString rest = text;
    while (rest.length() > 0) {
        const unsigned long length = rest.length() <= limit ? rest.length() : PieceLength(rest, limit);
        pieces.push_back(rest.subString(1, length));
        rest = rest.subString(length + 1);
    }
    return pieces;
}
