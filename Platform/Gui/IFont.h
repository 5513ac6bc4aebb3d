#pragma once
// IFont: a font by face name and size. Two faces of the system stand for
// families of this machine: "System VIO" for its fixed-pitch family and "Helv"
// for a sans-serif one; any other name is taken as a family name.

#include "IString.h"

class QFont;

// The metrics of a font, in pixels.
struct IFontMetrics {
    IString faceName;
    long emHeight = 0;
    long averageCharWidth = 0;
    long maxCharIncrement = 0;
    long maxBaselineExtent = 0;  // the height of a character cell
    long maxAscender = 0;
    long maxDescender = 0;
    long externalLeading = 0;
    bool fixedPitch = false;
};

class IFont {
public:
    static constexpr const char* systemVio = "System VIO";
    static constexpr const char* helv = "Helv";

    // A point size of 0 takes the face's default size.
    explicit IFont(const char* faceName = systemVio, unsigned long pointSize = 0);

    IString name() const { return m_name; }
    unsigned long pointSize() const { return m_pointSize; }
    // The em height in pixels, when the font was given one (0 otherwise).
    unsigned long pixelHeight() const { return m_pixelHeight; }
    IFont& setName(const char* faceName);
    IFont& setPointSize(unsigned long pointSize);
    // Sizes the font by its em height in pixels, as the fonts of
    // IPresSpaceHandle::queryFonts give it.
    IFont& setPixelHeight(unsigned long emHeight);

    IFontMetrics metrics() const;
    bool isFixed() const { return metrics().fixedPitch; }
    long textWidth(const char* text) const;

    // The Qt font it stands for (the layer's own use).
    QFont qFont() const;
    // The font of a Qt font, named by the system's face where one stands for it.
    static IFont fromQFont(const QFont& font);

private:
    IString m_name;
    unsigned long m_pointSize;
    unsigned long m_pixelHeight = 0;
};
