#include "IFont.h"

#include "TextConversion.h"
#include "TextWidths.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

#include <cmath>
#include <cstring>

namespace {

// The em height of "System VIO" when no size is given, in pixels.
constexpr int defaultVioPixelHeight = 15;
constexpr int defaultHelvPointSize = 8;

// Families that have one advance for every character, in the order they are
// tried when the desktop's fixed-pitch font has not; DejaVu Sans Mono comes
// with the program's dependencies.
const char* const fixedPitchFamilies[] = {"DejaVu Sans Mono", "Liberation Mono", "Noto Mono", "Nimbus Mono PS"};

// The family fontconfig resolves a typewriter face of that name to, when that
// one really is fixed-pitch; empty otherwise. The resolved font counts, not the
// name asked for: the desktop's "monospace" may resolve to a face such as Noto
// Sans Mono, whose double-width symbols make it proportional, so that every
// cell would be as wide as its widest glyph.
QString fixedPitchResolution(const QString& family)
{
    QFont font(family);
    font.setStyleHint(QFont::TypeWriter);
    QFontInfo resolved(font);
    return resolved.fixedPitch() ? resolved.family() : QString();
}

QString systemVioFamily()
{
    static const QString family = [] {
        const QString desktop = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
        QStringList candidates{desktop};
        for (const char* name : fixedPitchFamilies)
            candidates << name;
        for (const QString& candidate : candidates) {
            const QString resolved = fixedPitchResolution(candidate);
            if (!resolved.isEmpty())
                return resolved;
        }
        return desktop;
    }();
    return family;
}

QString familyFor(const IString& name)
{
    if (name == IFont::systemVio)
        return systemVioFamily();
    if (name == IFont::helv) {
        if (QFontDatabase::hasFamily("DejaVu Sans"))
            return "DejaVu Sans";
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }
    return ToQString(name);
}

}  // namespace

IFont::IFont(const char* faceName, unsigned long pointSize)
    : m_name(faceName), m_pointSize(pointSize)
{
}

IFont& IFont::setName(const char* faceName)
{
    m_name = faceName;
    return *this;
}

IFont& IFont::setPointSize(unsigned long pointSize)
{
    m_pointSize = pointSize;
    m_pixelHeight = 0;
    return *this;
}

IFont& IFont::setPixelHeight(unsigned long emHeight)
{
    m_pixelHeight = emHeight;
    m_pointSize = 0;
    return *this;
}

QFont IFont::qFont() const
{
    QFont font(familyFor(m_name));
    // The system's fonts are bitmap fonts: every pixel is on or off.
    font.setStyleStrategy(QFont::NoAntialias);
    if (m_name == systemVio)
        font.setStyleHint(QFont::TypeWriter, QFont::PreferBitmap);
    if (m_pixelHeight > 0)
        font.setPixelSize(static_cast<int>(m_pixelHeight));
    else if (m_pointSize > 0)
        font.setPointSize(static_cast<int>(m_pointSize));
    else if (m_name == systemVio)
        font.setPixelSize(defaultVioPixelHeight);
    else if (m_name == helv)
        font.setPointSize(defaultHelvPointSize);
    return font;
}

IFont IFont::fromQFont(const QFont& font)
{
    IFont result(font.family() == systemVioFamily() ? systemVio : static_cast<const char*>(FromQString(font.family())));
    if (font.pixelSize() > 0)
        result.setPixelHeight(static_cast<unsigned long>(font.pixelSize()));
    else
        result.setPointSize(static_cast<unsigned long>(font.pointSize()));
    return result;
}

IFontMetrics IFont::metrics() const
{
    QFont font = qFont();
    QFontMetrics qm(font);
    IFontMetrics m;
    m.faceName = m_name;
    m.emHeight = QFontInfo(font).pixelSize();
    m.averageCharWidth = qm.averageCharWidth();
    m.maxCharIncrement = qm.maxWidth();
    m.maxAscender = qm.ascent();
    m.maxDescender = qm.descent();
    m.maxBaselineExtent = qm.ascent() + qm.descent();
    m.externalLeading = qm.leading() > 0 ? qm.leading() : 0;
    m.fixedPitch = QFontInfo(font).fixedPitch();
    if (m.fixedPitch)
        m.averageCharWidth = m.maxCharIncrement = qm.horizontalAdvance(QLatin1Char('M'));
    return m;
}

// The sum of the characters' widths, which lists ask for item by item.
long IFont::textWidth(const char* text) const
{
    return static_cast<long>(std::ceil(TextWidths::of(qFont()).width(text)));
}
