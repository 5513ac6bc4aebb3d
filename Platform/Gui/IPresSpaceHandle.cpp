/*
 * Draws into a PresSpace shared by pointer. Each drawing call checks isValid and converts window
 * coordinates (y upwards) into Qt ones. It then hands PresSpace::paint the area it touches and a
 * lambda that draws there. Colours, font and excluded region are held in the PresSpace, so every
 * handle sharing it sees the same state. Plain text goes through ToQString, while per-character
 * drawing maps each byte through code page 437. queryFonts lists fixed-pitch faces at fixed pixel
 * heights.
 */
#include "IPresSpaceHandle.h"

#include "PresSpace.h"
#include "TextConversion.h"

#include "CodePage437.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <cstring>

namespace {

// Em heights, in pixels, at which the fixed-pitch families are offered.
constexpr int fixedPitchHeights[] = {8, 10, 12, 14, 15, 16, 18, 20, 24};

// A negative length means up to the NUL: lengthOf("abc", -1) is 3 and lengthOf("abc", 2) is 2.
long lengthOf(const char* text, long length)
{
    return length < 0 ? static_cast<long>(std::strlen(text)) : length;
}

}  // namespace

bool IPresSpaceHandle::isValid() const
{
    return m_space && m_space->isValid();
}

const IPresSpaceHandle& IPresSpaceHandle::setColor(const IColor& color) const
{
    // The state setters need only a space to exist, not a valid one.
    if (m_space)
        m_space->foreground = color;
    return *this;
}

const IPresSpaceHandle& IPresSpaceHandle::setBackColor(const IColor& color) const
{
    if (m_space)
        m_space->background = color;
    return *this;
}

IColor IPresSpaceHandle::color() const
{
    // Without a space, the colours read as black and white, the same as a fresh space.
    return m_space ? m_space->foreground : IColor(0, 0, 0);
}

IColor IPresSpaceHandle::backColor() const
{
    return m_space ? m_space->background : IColor(255, 255, 255);
}

void IPresSpaceHandle::fillRect(const IRectangle& rect, const IColor& color) const
{
    // An empty rectangle skips painting altogether.
    if (!isValid() || rect.isEmpty())
        return;
    QRect area = m_space->toQt(rect);
    m_space->paint(area, [&](QPainter& p) { p.fillRect(area, ToQColor(color)); });
}

void IPresSpaceHandle::drawBox(const IPoint& corner1, const IPoint& corner2, const IColor& fill) const
{
    if (!isValid())
        return;
    // Both corners are included, so corners (0,0) and (2,2) cover 3 by 3 pixels, whereas fillRect
    // with width 2 covers 2.
    QRect area = m_space->toQtInclusive(corner1, corner2);
    m_space->paint(area, [&](QPainter& p) { p.fillRect(area, ToQColor(fill)); });
}

void IPresSpaceHandle::drawBox(const IPoint& corner1, const IPoint& corner2, const IColor& fill,
                               const IColor& outline) const
{
    if (!isValid())
        return;
    QRect area = m_space->toQtInclusive(corner1, corner2);
    m_space->paint(area, [&](QPainter& p) {
        // The outline is four one-pixel strips on the outermost rows and columns of the filled
        // area, so it lies inside the box, not around it.
        p.fillRect(area, ToQColor(fill));
        QColor line = ToQColor(outline);
        p.fillRect(QRect(area.left(), area.top(), area.width(), 1), line);
        p.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), line);
        p.fillRect(QRect(area.left(), area.top(), 1, area.height()), line);
        p.fillRect(QRect(area.right(), area.top(), 1, area.height()), line);
    });
}

void IPresSpaceHandle::drawLine(const IPoint& from, const IPoint& to) const
{
    if (!isValid())
        return;
    QPoint a = m_space->toQt(from);
    QPoint b = m_space->toQt(to);
    QColor color = ToQColor(m_space->foreground);
    m_space->paint(Spanning(a, b), [&](QPainter& p) {
        // Horizontal and vertical lines are filled as a rectangle spanning both end points.
        // Diagonal lines use a cosmetic (width 0) pen without antialiasing, plus an explicit point
        // at b so the end point is always drawn.
        if (a.x() == b.x() || a.y() == b.y()) {
            p.fillRect(Spanning(a, b), color);
            return;
        }
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(color, 0));
        p.drawLine(a, b);
        p.drawPoint(b);
    });
}

void IPresSpaceHandle::drawString(const IPoint& baseline, const char* text, long length, const long* increments,
                                  const IRectangle* opaque) const
{
    if (!isValid() || !text)
        return;
    length = lengthOf(text, length);
    QFont font = m_space->font.qFont();
    QFontMetrics metrics(font);
    // Qt places the baseline on the boundary above the pixel row it names.
    int x = static_cast<int>(baseline.x());
    // Uses height - y, not height - 1 - y. With height 100 and baseline y 10, Qt's baseline is at
    // 90, so glyphs end on Qt row 89, which is window row 10.
    int y = m_space->height() - static_cast<int>(baseline.y());
    // The touched area runs from ascent above the baseline to descent below it; its width is set
    // next.
    QRect touched(x, y - metrics.ascent(), 0, metrics.ascent() + metrics.descent());
    // With increments, the width is their sum: three characters at 8 pixels give 24, whatever the
    // font says.
    if (increments) {
        long width = 0;
        for (long i = 0; i < length; ++i)
            width += increments[i];
        touched.setWidth(static_cast<int>(width));
    } else {
        touched.setWidth(metrics.horizontalAdvance(ToQString(text, length)));
    }
    QRect background;
    if (opaque) {
        background = m_space->toQt(*opaque);
        // The opaque rectangle may reach beyond the text, so the painted area is the union of
        // both.
        touched = touched.united(background);
    }
    QColor backColor = ToQColor(m_space->background);
    QColor foreColor = ToQColor(m_space->foreground);
    m_space->paint(touched, [&](QPainter& p) {
        if (opaque)
            p.fillRect(background, backColor);
        p.setFont(font);
        p.setPen(foreColor);
        if (!increments) {
            p.drawText(QPoint(x, y), ToQString(text, length));
            return;
        }
        int cellX = x;
        for (long i = 0; i < length; ++i) {
            // Each byte is mapped separately through code page 437 to a UTF-16 character, one cell
            // per byte.
            p.drawText(QPoint(cellX, y), QString(QChar(static_cast<char16_t>(
                                                     Cp437ToUnicode(static_cast<unsigned char>(text[i]))))));
            cellX += static_cast<int>(increments[i]);
        }
    });
}

long IPresSpaceHandle::drawText(const char* text, long length, const IRectangle& rect, unsigned long flags) const
{
    if (!isValid() || !text)
        return 0;
    length = lengthOf(text, length);
    QFont font = m_space->font.qFont();
    QFontMetrics metrics(font);

    // One line: up to the first line end.
    long lineLength = 0;
    // Only the first line is drawn; the returned count tells the caller where the next line
    // starts.
    while (lineLength < length && text[lineLength] != '\r' && text[lineLength] != '\n')
        ++lineLength;
    long drawn = lineLength;
    // Words are broken only when the whole line is wider than the rectangle.
    if (flags & DT_WORDBREAK) {
        auto widthOf = [&](long n) { return metrics.horizontalAdvance(ToQString(text, n)); };
        if (widthOf(lineLength) > rect.width()) {
            long fit = 0;
            // Keeps the longest prefix that ends at a word end (before a blank or at the line end)
            // and fits. For example, in "ab cd ef" with room for five characters, fit is 5 ("ab
            // cd").
            for (long i = 1; i <= lineLength; ++i) {
                bool wordEnd = i == lineLength || text[i] == ' ';
                if (wordEnd && widthOf(i) <= rect.width())
                    fit = i;
            }
            if (fit == 0) {
                // A word wider than the line is cut where the line ends.
                fit = 1;
                // Grows one character at a time while the next still fits. At least one character
                // is always drawn, even if it overflows.
                while (fit < lineLength && widthOf(fit + 1) <= rect.width())
                    ++fit;
            }
            drawn = fit;
        }
    }
    QString line = ToQString(text, drawn);
    long used = drawn;
    // Blanks after the drawn part are counted as used, so the next call starts on a word.
    while (used < length && text[used] == ' ')
        ++used;
    // The line end is consumed only when the whole line was used. CR LF counts 2 and a lone CR or
    // LF counts 1, so "ab\r\ncd" returns 4.
    if (used == lineLength && used < length) {
        // The line end belongs to this line.
        used += (text[used] == '\r' && used + 1 < length && text[used + 1] == '\n') ? 2 : 1;
    }

    QRect area = m_space->toQt(rect);
    int textWidth = metrics.horizontalAdvance(line);
    int x = area.left();
    // DT_RIGHT wins when both horizontal flags are set. DT_LEFT and DT_TOP are 0, so they are the
    // defaults.
    if (flags & DT_RIGHT)
        x = area.left() + area.width() - textWidth;
    else if (flags & DT_CENTER)
        x = area.left() + (area.width() - textWidth) / 2;
    // For DT_VCENTER with area height 20, ascent 10 and descent 4, the baseline lies (20-14)/2+10
    // = 13 below the top.
    int baseline = area.top() + metrics.ascent();
    if (flags & DT_BOTTOM)
        baseline = area.top() + area.height() - metrics.descent();
    else if (flags & DT_VCENTER)
        baseline = area.top() + (area.height() - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();

    QColor backColor = ToQColor(m_space->background);
    QColor foreColor = ToQColor(m_space->foreground);
    m_space->paint(area, [&](QPainter& p) {
        // Clips to the rectangle, intersected with whatever clip the painter already has.
        p.setClipRect(area, Qt::IntersectClip);
        if (flags & DT_ERASERECT)
            p.fillRect(area, backColor);
        p.setFont(font);
        p.setPen(foreColor);
        p.drawText(QPoint(x, baseline), line);
    });
    return used;
}

long IPresSpaceHandle::textWidth(const char* text, long length) const
{
    // Measuring needs only the space's font, not a valid space.
    if (!m_space || !text)
        return 0;
    return QFontMetrics(m_space->font.qFont()).horizontalAdvance(ToQString(text, lengthOf(text, length)));
}

void IPresSpaceHandle::copyRect(const IRectangle& source, const IPoint& target) const
{
    // The source pixels are first copied into their own QImage, so overlapping source and target
    // rectangles copy correctly.
    if (!isValid() || !m_space->image() || source.isEmpty())
        return;
    QRect from = m_space->toQt(source);
    QRect to = m_space->toQt(IRectangle(target, source.size()));
    QImage pixels = m_space->image()->copy(from);
    m_space->paint(to, [&](QPainter& p) {
        // Source mode replaces the target pixels, alpha included, instead of blending over them.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(to.topLeft(), pixels);
    });
}

void IPresSpaceHandle::excludeClipRectangle(const IRectangle& rect) const
{
    // Exclusions accumulate into one region until resetClip empties it.
    if (m_space)
        m_space->excluded += m_space->toQt(rect);
}

void IPresSpaceHandle::resetClip() const
{
    if (m_space)
        m_space->excluded = QRegion();
}

const IPresSpaceHandle& IPresSpaceHandle::setFont(const IFont& font) const
{
    if (m_space)
        m_space->font = font;
    return *this;
}

IFont IPresSpaceHandle::font() const
{
    return m_space ? m_space->font : IFont();
}

IFontMetrics IPresSpaceHandle::fontMetrics() const
{
    // Uses the space's font, or a default IFont when there is no space.
    return font().metrics();
}

std::vector<IFontMetrics> IPresSpaceHandle::queryFonts(const char* faceName)
{
    // A family counts by the font it resolves to: an alias such as "Monospace"
    // is listed as fixed-pitch even where it resolves to a proportional face.
    QString vio = IFont(IFont::systemVio).qFont().family();
    std::vector<IString> faces{IFont::systemVio};
    for (const QString& family : QFontDatabase::families()) {
        if (family != vio && QFontDatabase::isFixedPitch(family) && !QFontDatabase::isPrivateFamily(family) &&
            IFont(FromQString(family)).isFixed())
            faces.push_back(FromQString(family));
    }
    std::vector<IFontMetrics> fonts;
    for (const IString& face : faces) {
        // An unknown face name yields an empty list.
        if (faceName && face != faceName)
            continue;
        // Each face gives one entry per height in fixedPitchHeights, nine in all.
        for (int height : fixedPitchHeights)
            fonts.push_back(IFont(face).setPixelHeight(height).metrics());
    }
    return fonts;
}

IColor IPresSpaceHandle::pixel(const IPoint& point) const
{
    if (!isValid() || !m_space->image())
        return IColor(0, 0, 0);
    QPoint at = m_space->toQt(point);
    // Points outside the image read as black, the same as when there is no space.
    if (!m_space->image()->rect().contains(at))
        return IColor(0, 0, 0);
    QRgb rgb = m_space->image()->pixel(at);
    // The pixel's alpha is dropped.
    return IColor(static_cast<uint8_t>(qRed(rgb)), static_cast<uint8_t>(qGreen(rgb)), static_cast<uint8_t>(qBlue(rgb)));
}
