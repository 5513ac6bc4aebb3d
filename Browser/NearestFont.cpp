/*
 * Returns the first exact match at once; otherwise it keeps the closest font seen so far.
 */
#include "NearestFont.h"

#include <cstdlib>

const IFontMetrics* NearestFont(const std::vector<IFontMetrics>& fonts, long width, long height)
{
    if (fonts.empty())
        return nullptr;
    const IFontMetrics* chosen = &fonts.front();
    for (const IFontMetrics& font : fonts) {
        if (font.maxCharIncrement == width && font.emHeight == height)
            return &font;
        const long heightDifference = std::labs(height - font.emHeight);
        const long chosenHeightDifference = std::labs(height - chosen->emHeight);
        // The strict comparisons keep the earlier font on ties. For height 12, fonts with em
        // heights 10 and 14 tie, so width decides between them.
        if (heightDifference < chosenHeightDifference ||
            (heightDifference == chosenHeightDifference &&
             std::labs(width - font.maxCharIncrement) < std::labs(width - chosen->maxCharIncrement)))
            chosen = &font;
    }
    return chosen;
}
