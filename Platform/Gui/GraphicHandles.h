#pragma once
// GraphicHandles: the table behind IBitmapHandle and IPointerHandle. Each
// picture registered gets a handle of its own, never reused; a handle that the
// table does not know gives a null picture.

#include "IBitmapHandle.h"
#include "IPointerHandle.h"

#include <QIcon>
#include <QPixmap>

namespace GraphicHandles {

IBitmapHandle addBitmap(const QPixmap& bitmap);
IPointerHandle addIcon(const QIcon& icon);
QPixmap bitmap(const IBitmapHandle& handle);
QIcon icon(const IPointerHandle& handle);

}  // namespace GraphicHandles
