#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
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
    QFont Font;            ///< a new canvas starts with an 8-point sans face
    QColor FontColor;      ///< a new canvas starts with the window-text colour
    int FontSize() const;  ///< points
    void SetFontSize(int points);

    /// Drawing happens only between Acquire and Release; sprites are drawn outside.
    void Acquire();
    void Release();
    bool Acquired() const;

    /// Outline (and fill, unless BrushStyle is Qt::NoBrush) of left..right-1, top..bottom-1.
    void Rectangle(int left, int top, int right, int bottom);
    /// Text with its top-left at (x, y), on a clear background.
    void TextOut(int x, int y, const QString &text);

private:
    QImage &FTarget;
    std::optional<QPainter> FPainter;
};
