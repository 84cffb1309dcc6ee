#pragma once

#include <QImage>
#include <QToolButton>

/// A palette tool button: a raised picture button standing for one pattern of a sheet.
class TToolButton : public QToolButton
{
    Q_OBJECT

public:
    /// `glyph` is shown with its pixels of colour `key` left out, so the face shows through.
    TToolButton(const QImage &glyph, QRgb key, QWidget *parent = nullptr);

    /// The 1-based pattern number the tool stamps.
    int Tag = 0;

    /// The picture as cut from the strip, key pixels included.
    const QImage &Glyph() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QPixmap FaceOf(const QImage &glyph, QRgb key);

    QImage FGlyph;
    QPixmap FFace;
};
