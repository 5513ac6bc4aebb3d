/*
 * Converts between code-page-437 byte strings and QString by way of UTF-8; a null pointer gives an
 * empty QString.
 */
#include "TextConversion.h"

#include "CodePage437.h"

#include <cstring>

QString ToQString(const char* text)
{
    return text ? ToQString(text, std::strlen(text)) : QString();
}

QString ToQString(const char* text, unsigned long length)
{
    return QString::fromStdString(FromCp437ToUtf8(text, length));
}

IString FromQString(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    return FromUtf8ToCp437(utf8.constData(), utf8.size());
}
