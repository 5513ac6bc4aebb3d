#include "TextWidths.h"

#include "CodePage437.h"

#include <QFontMetricsF>

#include <map>
#include <mutex>

TextWidths::TextWidths(const QFont& font)
{
    // Each character measured as a text of its own: a tab then takes the
    // width of a tab stop, the most it can take in a line.
    const QFontMetricsF metrics(font);
    for (size_t byte = 1; byte < m_advances.size(); ++byte) {
        const char32_t character = Cp437ToUnicode(static_cast<unsigned char>(byte));
        m_advances[byte] = metrics.horizontalAdvance(QString::fromUcs4(&character, 1));
    }
}

const TextWidths& TextWidths::of(const QFont& font)
{
    static std::mutex lock;
    static std::map<QFont, TextWidths> fonts;
    const std::lock_guard<std::mutex> guard(lock);
    auto found = fonts.find(font);
    if (found == fonts.end())
        found = fonts.emplace(font, TextWidths(font)).first;
    return found->second;
}

qreal TextWidths::width(const char* text) const
{
    qreal width = 0;
    for (const unsigned char* byte = reinterpret_cast<const unsigned char*>(text); byte && *byte; ++byte)
        width += m_advances[*byte];
    return width;
}
