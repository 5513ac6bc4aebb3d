/*
 * Turns a system colour role into an IColor, read from the application palette at construction.
 */
#include "IGUIColor.h"

#include <QApplication>
#include <QPalette>

namespace {

IColor fromPalette(IGUIColor::SysColor color)
{
    // Indexed by the SysColor value, so the order follows the enum: windowFrame maps to Dark,
    // window to Base, hiliteBackground to Highlight.
    static constexpr QPalette::ColorRole roles[] = {QPalette::Dark, QPalette::WindowText, QPalette::Base,
                                                    QPalette::Highlight};
    QColor c = QApplication::palette().color(roles[color]);
    return IColor(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue()));
}

}  // namespace

IGUIColor::IGUIColor(SysColor color) : IColor(fromPalette(color))
{
}
