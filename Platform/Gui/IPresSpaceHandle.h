#pragma once
// IPresSpaceHandle: a presentation space to draw in, in the window's
// coordinates: origin at the lower left, y upwards, one unit per pixel. A
// window's space for drawing at any time draws into its backing image (see
// IWindow::presSpace); a paint event or an owner-drawn item hands out one for
// its own duration. Rectangles exclude their maximum edges as IRectangle's
// width does; boxes and lines include both of their end points.

#include "IColor.h"
#include "IFont.h"
#include "IPoint.h"
#include "IRectangle.h"

#include <memory>
#include <vector>

class PresSpace;

// Text drawing flags of drawText.
constexpr unsigned long DT_LEFT = 0x0000;
constexpr unsigned long DT_TOP = 0x0000;
constexpr unsigned long DT_TEXTATTRS = 0x0040;
constexpr unsigned long DT_CENTER = 0x0100;
constexpr unsigned long DT_RIGHT = 0x0200;
constexpr unsigned long DT_VCENTER = 0x0400;
constexpr unsigned long DT_BOTTOM = 0x0800;
constexpr unsigned long DT_WORDBREAK = 0x4000;
constexpr unsigned long DT_ERASERECT = 0x8000;

class IPresSpaceHandle {
public:
    IPresSpaceHandle() = default;
    explicit IPresSpaceHandle(std::shared_ptr<PresSpace> space) : m_space(std::move(space)) {}

    // False for no space, and once its window or event has gone.
    bool isValid() const;

    // The foreground colour draws lines and text; the background colour fills
    // behind opaque text and erased rectangles. Black and white at first.
    const IPresSpaceHandle& setColor(const IColor& color) const;
    const IPresSpaceHandle& setBackColor(const IColor& color) const;
    IColor color() const;
    IColor backColor() const;

    void fillRect(const IRectangle& rect, const IColor& color) const;
    // A box between two corners, filled, and outlined in a second colour.
    void drawBox(const IPoint& corner1, const IPoint& corner2, const IColor& fill) const;
    void drawBox(const IPoint& corner1, const IPoint& corner2, const IColor& fill, const IColor& outline) const;
    // A line one pixel wide in the foreground colour.
    void drawLine(const IPoint& from, const IPoint& to) const;

    // Code-page text with its baseline at a point, in the foreground colour.
    // With increments, character i advances by increments[i] pixels; with an
    // opaque rectangle, that rectangle is first filled in the background colour.
    // A negative length draws up to the terminating NUL.
    void drawString(const IPoint& baseline, const char* text, long length = -1,
                    const long* increments = nullptr, const IRectangle* opaque = nullptr) const;
    // One line of text aligned in a rectangle (DT_* flags) and clipped to it. With
    // DT_WORDBREAK only the words that fit on the line are drawn. Returns the
    // number of characters used, the blanks after the last word drawn included.
    long drawText(const char* text, long length, const IRectangle& rect, unsigned long flags) const;
    long textWidth(const char* text, long length = -1) const;

    // Copies the pixels of a rectangle so that its lower left corner lands on target.
    void copyRect(const IRectangle& source, const IPoint& target) const;
    // Keeps later drawing out of a rectangle, until resetClip.
    void excludeClipRectangle(const IRectangle& rect) const;
    void resetClip() const;

    const IPresSpaceHandle& setFont(const IFont& font) const;
    IFont font() const;
    IFontMetrics fontMetrics() const;
    // The fonts the system offers for character-cell windows: its fixed-pitch
    // families at their usual sizes, "System VIO" first; those of one face when
    // a face name is given.
    static std::vector<IFontMetrics> queryFonts(const char* faceName = nullptr);

    // The colour of one pixel (black outside the space).
    IColor pixel(const IPoint& point) const;

private:
    std::shared_ptr<PresSpace> m_space;
};
