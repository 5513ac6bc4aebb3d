/*
 * Stores a window's style word and its presentation-parameter colours as dynamic Qt properties on
 * the widget itself, so they live exactly as long as the widget does. Each setter repaints the
 * widget after storing, and each getter answers a neutral value for a null widget or an unset
 * property.
 */
#include "WindowProperties.h"

#include <QByteArray>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* styleProperty = "windowStyle";

QByteArray presParamProperty(unsigned long presParam)
{
    // Each presentation parameter gets its own property, named after its number, so parameter 5
    // becomes "presParam5".
    return "presParam" + QByteArray::number(static_cast<qulonglong>(presParam));
}

}  // namespace

unsigned long WindowStyle(const QWidget* widget)
{
    // A null widget, or a widget whose style was never set, gives style 0, because an invalid
    // QVariant converts to 0.
    return widget ? static_cast<unsigned long>(widget->property(styleProperty).toULongLong()) : 0;
}

void SetWindowStyle(QWidget* widget, unsigned long style)
{
    if (!widget)
        return;
    widget->setProperty(styleProperty, QVariant::fromValue(static_cast<qulonglong>(style)));
    widget->update();
}

std::optional<IColor> PresParamColor(const QWidget* widget, unsigned long presParam)
{
    QVariant value = widget ? widget->property(presParamProperty(presParam)) : QVariant();
    // An unset parameter gives no colour at all rather than black.
    if (!value.isValid())
        return std::nullopt;
    // The colour is packed as 0xRRGGBB, so 0x336699 unpacks to red 0x33, green 0x66 and blue 0x99.
    uint32_t rgb = value.toUInt();
    return IColor(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
}

void SetPresParamColor(QWidget* widget, unsigned long presParam, const IColor& color)
{
    if (!widget)
        return;
    widget->setProperty(presParamProperty(presParam), QVariant::fromValue(static_cast<uint>(color.asRGBLong())));
    widget->update();
}
