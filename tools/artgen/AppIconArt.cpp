// The desktop icon at any size: the program icon's cottage on a studded lawn, redrawn in
// full colour with a transparent margin, as desktops show application icons.
#include "IconScene.h"
#include "TIconPainter.h"

#include <QImage>

QImage DrawAppIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    TIconPainter p(&image);
    PaintLawn(p, QRectF(2, 2, 60, 60));
    PaintCottage(p);
    return image;
}
