#include "IFont.h"

#include "TextConversion.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <cstring>

namespace {

// The em height of "System VIO" when no size is given, in pixels.
constexpr int defaultVioPixelHeight = 15;
constexpr int defaultHelvPointSize = 8;

QString familyFor(const IString& name)
{
    if (name == IFont::systemVio)
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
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
    QString vio = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    IFont result(font.family() == vio ? systemVio : static_cast<const char*>(FromQString(font.family())));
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

long IFont::textWidth(const char* text) const
{
    return QFontMetrics(qFont()).horizontalAdvance(ToQString(text));
}
