#pragma once
// The system's text is code page 437; Qt's is Unicode. These two convert at
// the boundary of the layer.

#include "IString.h"

#include <QString>

QString ToQString(const char* text);
QString ToQString(const char* text, unsigned long length);
IString FromQString(const QString& text);
