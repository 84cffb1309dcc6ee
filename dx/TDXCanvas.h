#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QString>

#include <optional>

/// Rectangles and text on a back buffer. Pen, brush and font persist between uses, so a
/// setting made in one frame is still in force in the next.
class TDXCanvas
{
public:
    explicit TDXCanvas(QImage &target);

    QColor PenColor = Qt::black;
    int PenWidth = 1;
    Qt::BrushStyle BrushStyle = Qt::SolidPattern;
    QColor BrushColor = Qt::white;
    QFont Font;       ///< a new canvas starts with an 8-point sans face
    QColor FontColor; ///< a new canvas starts with the window-text colour
    /// Points, at 96 pixels per inch: the font is kept in pixels, so text looks the same
    /// whatever the resolution of the image or the screen (8 pt = 11 px, 12 pt = 16 px).
    int FontSize() const;
    void SetFontSize(int points);

    /// Drawing happens only between Acquire and Release (calls outside draw nothing);
    /// sprites are drawn outside. Pairs may nest.
    void Acquire();
    void Release();
    bool Acquired() const;

    /// Outline (and fill, unless BrushStyle is Qt::NoBrush) of left..right-1, top..bottom-1,
    /// with square corners and no antialiasing. A pen of width w covers the w outermost
    /// rings of those pixels, so a 2-pixel frame around a cell lies wholly inside the cell
    /// and is never cut in half at the edge of the image. Clipped to the image.
    void Rectangle(int left, int top, int right, int bottom);
    /// Text with the top-left of its line box at (x, y), in FontColor, on a clear
    /// background, without antialiasing.
    void TextOut(int x, int y, const QString &text);

private:
    void FillArea(const QRect &area, const QColor &color, Qt::BrushStyle style);
    QPainter &Painter();
    const QStaticText &Layout(const QString &text);

    QImage &FTarget;
    std::optional<QPainter> FPainter; ///< opened on first text of an acquire, closed on release
    int FAcquireCount = 0;
    QFont FLayoutFont;                    ///< the font FLayouts were made with
    QHash<QString, QStaticText> FLayouts; ///< laid-out texts, by text
};
