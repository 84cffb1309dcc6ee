#include "TDXDraw.h"

#include "CopyArea.h"
#include "TDXCanvas.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

// Under display scaling a position falls between whole pixels. The pixel it lies in is the
// one below it, so the last device pixel of a cell still belongs to that cell; rounding
// would hand it to the next cell, and the field's right and bottom edges to nothing.
QPoint Floored(QPointF position)
{
    return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

// Qt hands a copy of 96 device lines or more to its worker threads. For the few small
// rectangles of a frame, waking them costs several times the copy itself (five times, on a
// 45 x 62 sprite's area at display scale 2), so frames are painted in strips of fewer lines.
constexpr int StripDeviceLines = 64;

} // namespace

TDXDraw::TDXDraw(QWidget *parent)
    : QWidget(parent), FSurface(SurfaceWidth, SurfaceHeight, QImage::Format_RGB32),
      FPresented(SurfaceWidth, SurfaceHeight, QImage::Format_RGB32)
{
    setFixedSize(SurfaceWidth, SurfaceHeight);
    // Every pixel is painted from the back buffer, so Qt need not clear or compose beneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    FSurface.fill(Qt::black);
    FPresented.fill(Qt::black);
    if (parent)
        parent->installEventFilter(this);
}

TDXDraw::~TDXDraw() = default;

bool TDXDraw::CanDraw() const
{
    return FInitialized;
}

QImage &TDXDraw::Surface()
{
    return FSurface;
}

const QImage &TDXDraw::Surface() const
{
    return FSurface;
}

void TDXDraw::Fill(std::uint32_t pixel)
{
    // Format_RGB32 pixels carry 0xff in the top byte; anything else is not a valid pixel.
    FSurface.fill(pixel | 0xff000000u);
}

void TDXDraw::Blit(const QImage &picture, const QRegion &area)
{
    CopyArea(FSurface, picture, area);
}

TDXCanvas &TDXDraw::Canvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<TDXCanvas>(FSurface);
    return *FCanvas;
}

void TDXDraw::Flip()
{
    Flip(FSurface.rect());
}

// Most frames repeat the last one (nothing moved); pushing 1.2 MB to the display sixty times
// a second for nothing is the editor's largest cost when idle, comparing is cheap. Only the
// rows that differ are copied and repainted.
void TDXDraw::Flip(const QRegion &area)
{
    const uchar *from = FSurface.constBits();
    uchar *to = FPresented.bits();
    const qsizetype stride = FSurface.bytesPerLine();
    QRegion changed;
    for (const QRect &rect : area &FSurface.rect()) {
        const std::size_t bytes = std::size_t(rect.width()) * 4;
        QRect rows;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const qsizetype at = y * stride + rect.left() * 4;
            if (std::memcmp(to + at, from + at, bytes) == 0)
                continue;
            std::memcpy(to + at, from + at, bytes);
            rows |= QRect(rect.left(), y, rect.width(), 1);
        }
        changed += rows;
    }
    if (!changed.isEmpty())
        repaint(changed);
}

const QImage &TDXDraw::Presented() const
{
    return FPresented;
}

void TDXDraw::UpdatePalette()
{
    // The back buffer is true colour: there is no hardware palette to load.
}

void TDXDraw::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!FInitialized)
        Initialize();
}

void TDXDraw::Initialize()
{
    FInitialized = true;
    emit OnInitialize();
}

// Rectangle by rectangle: the bounding rectangle of two small changes far apart is most of
// the surface.
void TDXDraw::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const int strip = std::max(1, StripDeviceLines / int(std::ceil(devicePixelRatioF())));
    for (const QRect &rect : event->region())
        for (int top = rect.top(); top <= rect.bottom(); top += strip) {
            const QRect part(rect.left(), top, rect.width(), std::min(strip, rect.bottom() + 1 - top));
            painter.drawImage(part.topLeft(), FPresented, part);
        }
}

void TDXDraw::RereadPointer()
{
    // QCursor gives whole pixels, rounded under display scaling; while the pointer rests
    // where the last event left it, that event's position keeps the fraction.
    const QPoint cursor = QCursor::pos();
    if (!FCaptured && QApplication::widgetAt(cursor) != this)
        return;
    const QPointF offset = FPointer - QPointF(cursor);
    const bool resting = std::abs(offset.x()) < 1 && std::abs(offset.y()) < 1;
    const QPoint at = Floored(mapFromGlobal(resting ? FPointer : QPointF(cursor)));
    emit MouseMove(QGuiApplication::keyboardModifiers(), at.x(), at.y());
}

// Qt rounds a control's mouse position to whole pixels; the position in the window keeps
// the fraction that display scaling brings, when the event carries one (moves that Qt makes
// up itself do not). Remembered on the screen for RereadPointer.
QPoint TDXDraw::Follow(const QMouseEvent *event)
{
    const QPointF inWindow = mapFrom(window(), event->scenePosition());
    const QPointF rounding = inWindow - event->position();
    const bool fraction = std::abs(rounding.x()) <= 0.5 && std::abs(rounding.y()) <= 0.5;
    const QPointF at = fraction ? inWindow : event->position();
    FPointer = mapToGlobal(at);
    return Floored(at);
}

bool TDXDraw::Receives(QPoint at) const
{
    return FCaptured || rect().contains(at);
}

// Qt also picks the control under the pointer by the rounded position: the last device pixel
// of the surface's right and bottom edges goes to the control beside it, and from there, not
// taken, up to the surface's parent. Floored, it is the surface's.
bool TDXDraw::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                       type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    if (watched != parentWidget() || !mouse)
        return QWidget::eventFilter(watched, event);
    const auto *beside = static_cast<QMouseEvent *>(event);
    QMouseEvent own(type, beside->position() - QPointF(pos()), beside->scenePosition(), beside->globalPosition(),
                    beside->button(), beside->buttons(), beside->modifiers());
    if (!Receives(Follow(&own)))
        return false;
    QCoreApplication::sendEvent(this, &own);
    return true;
}

// Qt keeps sending to the surface while any button is held after a press on it; the surface
// keeps the mouse for the left button only, so other positions outside it are not its own.
void TDXDraw::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = Follow(event);
    if (!Receives(at))
        return;
    if (event->button() == Qt::LeftButton)
        FCaptured = true;
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void TDXDraw::mouseReleaseEvent(QMouseEvent *event)
{
    Follow(event);
    if (event->button() == Qt::LeftButton)
        FCaptured = false;
}

void TDXDraw::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

void TDXDraw::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = Follow(event);
    // A release that went elsewhere (a box opened while the button was down) ends it too.
    if (!event->buttons().testFlag(Qt::LeftButton))
        FCaptured = false;
    if (Receives(at))
        emit MouseMove(event->modifiers(), at.x(), at.y());
}
