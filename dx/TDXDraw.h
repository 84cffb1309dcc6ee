#pragma once

#include "TDXImageList.h"

#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <memory>

class TDXCanvas;

/// The drawing surface: a fixed 600 x 520 control whose frames are drawn into a back buffer
/// of the same size and then presented. Mouse positions are reported in the control's own
/// pixels, which are the back buffer's pixels.
class TDXDraw : public QWidget
{
    Q_OBJECT

public:
    static constexpr int SurfaceWidth = 600;
    static constexpr int SurfaceHeight = 520;

    explicit TDXDraw(QWidget *parent = nullptr);
    ~TDXDraw() override;

    /// Whether a frame can be drawn now: false until the surface has initialised, which it
    /// does when it is first shown.
    bool CanDraw() const;

    /// The back buffer (Format_RGB32, 600 x 520) that frames are drawn into.
    QImage &Surface();
    const QImage &Surface() const;

    /// Fills the whole back buffer with `pixel` (0xRRGGBB; the top byte is ignored).
    void Fill(std::uint32_t pixel);
    /// Copies `picture` over the back buffer within `area`; it must have the back buffer's
    /// size and format (std::invalid_argument otherwise).
    void Blit(const QImage &picture, const QRegion &area);
    /// Rectangles and text on the back buffer. Made on first use and kept, so its pen, brush
    /// and font persist from frame to frame.
    TDXCanvas &Canvas();
    /// Presents the back buffer on the control. Pacing is the frame timer's business. A frame
    /// identical to the one on screen is not sent to the display again.
    void Flip();
    /// The same, looking only within `area`: the caller vouches that outside it the back
    /// buffer equals what is on screen.
    void Flip(const QRegion &area);
    /// What the control shows: the back buffer as it was at the last Flip.
    const QImage &Presented() const;

    /// The 256-entry colour tables; meaningful for palette displays only.
    TColorTable ColorTable{};
    TColorTable DefColorTable{};
    /// Applies ColorTable to the display's palette: nothing to do on a true-colour display.
    void UpdatePalette();

    /// Whether the left button, pressed on the surface, is held: moves then come from
    /// anywhere, and until it is let go.
    bool Captured() const { return FCaptured; }

    /// The control moved under a pointer that did not (the field scrolled): reports where
    /// the pointer now is as a move, if the surface would receive one there.
    void RereadPointer();

signals:
    /// The surface has initialised; sheets can now be prepared in Surface().format().
    void OnInitialize();
    /// A press of any button; the second press of a double-click is reported as a press too.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    /// Every move, with or without a button held; while the left button is held after a
    /// press on the surface, positions outside it arrive too (negative or beyond the edges).
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Initialize();
    /// The pixel of the surface under the event's position, floored; remembers where the
    /// pointer is for RereadPointer.
    QPoint Follow(const QMouseEvent *event);
    /// Whether the surface takes a mouse event at `at`: over it, or anywhere while captured.
    bool Receives(QPoint at) const;

    QImage FSurface;
    QImage FPresented; ///< own pixels, so drawing the next frame never shows half-done
    std::unique_ptr<TDXCanvas> FCanvas;
    bool FInitialized = false;
    bool FCaptured = false; ///< the left button, pressed on the surface, is held
    QPointF FPointer;       ///< global position of the last mouse event, fractions kept
};
