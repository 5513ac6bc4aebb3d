/*
 * Puts text on the Qt application's clipboard and reads it back, converting between code-page
 * strings and QString on every call; the window handle is kept only for owner().
 */
#include "IClipboard.h"

#include "TextConversion.h"

#include "IException.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QClipboard& SystemClipboard()
{
    // qobject_cast gives null when the running application is only a QCoreApplication, or when
    // none exists, so there is no clipboard.
    QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::clipboard()
                                : nullptr;
    if (!clipboard)
        throw IInvalidRequest("The clipboard is not available");
    return *clipboard;
}

}  // namespace

IClipboard::IClipboard(const IWindowHandle& owner) : m_owner(owner)
{
    // Called only so that a missing clipboard throws at construction.
    SystemClipboard();
}

IClipboard::~IClipboard() = default;

IClipboard& IClipboard::empty()
{
    SystemClipboard().clear();
    return *this;
}

IClipboard& IClipboard::setText(const char* text)
{
    SystemClipboard().setText(ToQString(text));
    return *this;
}

bool IClipboard::hasText() const
{
    const QMimeData* data = SystemClipboard().mimeData();
    return data && data->hasText();
}

IString IClipboard::text() const
{
    return FromQString(SystemClipboard().text());
}
