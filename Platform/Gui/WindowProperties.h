#pragma once
// The window words that the layer keeps on a widget as Qt properties: the
// style word of a window (IWindow::style) and the colours of its presentation
// parameters (IWindow::setColor). A change of either repaints the widget.

#include "IColor.h"

#include <optional>

class QWidget;

unsigned long WindowStyle(const QWidget* widget);
void SetWindowStyle(QWidget* widget, unsigned long style);

std::optional<IColor> PresParamColor(const QWidget* widget, unsigned long presParam);
void SetPresParamColor(QWidget* widget, unsigned long presParam, const IColor& color);
