#include "GraphicHandles.h"

#include <QHash>

namespace {

// Bitmaps and icons share one run of numbers, so a handle of one kind never
// finds a picture of the other.
unsigned long nextHandle = 1;

QHash<unsigned long, QPixmap>& bitmaps()
{
    static QHash<unsigned long, QPixmap> table;
    return table;
}

QHash<unsigned long, QIcon>& icons()
{
    static QHash<unsigned long, QIcon> table;
    return table;
}

}  // namespace

namespace GraphicHandles {

IBitmapHandle addBitmap(const QPixmap& bitmap)
{
    unsigned long handle = nextHandle++;
    bitmaps().insert(handle, bitmap);
    return IBitmapHandle(handle);
}

IPointerHandle addIcon(const QIcon& icon)
{
    unsigned long handle = nextHandle++;
    icons().insert(handle, icon);
    return IPointerHandle(handle);
}

QPixmap bitmap(const IBitmapHandle& handle)
{
    return bitmaps().value(handle.asUnsigned());
}

QIcon icon(const IPointerHandle& handle)
{
    return icons().value(handle.asUnsigned());
}

}  // namespace GraphicHandles
