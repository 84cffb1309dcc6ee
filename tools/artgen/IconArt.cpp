// The program icon: a cottage on a studded lawn, drawn only in the sixteen standard colours
// so it stores as a 16-colour indexed picture.
#include "ArtCatalog.h"
#include "TPixelPainter.h"

namespace
{

QList<QRgb> StandardColors()
{
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

// Four studded grass tiles, as the editor's own ground.
void IconLawn(TPixelPainter &p)
{
    for (const int y : {0, 16})
        for (const int x : {0, 16}) {
            p.rect(x, y, 16, 16, QColor(0, 128, 0));
            p.bevel(QRect(x, y, 16, 16), QColor(0, 255, 0), QColor(0, 0, 0));
            p.ellipse(x + 8, y + 8, 2.5, 2.5, QColor(0, 255, 0));
        }
}

void IconCottage(TPixelPainter &p)
{
    p.rect(7, 15, 18, 13, QColor(0, 0, 0));
    p.rect(8, 16, 16, 11, QColor(255, 255, 255));
    p.rect(14, 19, 5, 8, QColor(128, 0, 0));
    p.rect(10, 18, 3, 3, QColor(0, 255, 255));
    p.rect(20, 18, 3, 3, QColor(0, 255, 255));
    p.polygon(QPolygon({QPoint(3, 16), QPoint(29, 16), QPoint(22, 5), QPoint(10, 5)}), QColor(0, 0, 0));
    p.polygon(QPolygon({QPoint(5, 15), QPoint(27, 15), QPoint(21, 6), QPoint(11, 6)}), QColor(255, 0, 0));
    p.rect(11, 6, 10, 1, QColor(255, 255, 0));
    p.rect(6, 14, 20, 1, QColor(128, 0, 0));
    p.rect(8, 11, 16, 1, QColor(128, 0, 0));
}

} // namespace

QImage DrawIcon()
{
    QImage image = NewPicture(32, 32, Qt::black);
    {
        TPixelPainter p(&image);
        IconLawn(p);
        IconCottage(p);
    }
    return image.convertToFormat(QImage::Format_Indexed8, StandardColors(), Qt::ThresholdDither);
}
