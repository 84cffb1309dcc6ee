#include "TDXDraw.h"

#include "TDXCanvas.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <cstring>

namespace {

// Under display scaling a position falls between whole pixels. The pixel it lies in is the
// one below it, so the last device pixel of a cell still belongs to that cell; rounding
// would hand it to the next cell, and the field's right and bottom edges to nothing.
QPoint Floored(QPointF position)
{
    return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

} // namespace

TDXDraw::TDXDraw(QWidget *parent)
    : QWidget(parent),
      FSurface(SurfaceWidth, SurfaceHeight, QImage::Format_RGB32),
      FPresented(SurfaceWidth, SurfaceHeight, QImage::Format_RGB32)
{
    setFixedSize(SurfaceWidth, SurfaceHeight);
    // Every pixel is painted from the back buffer, so Qt need not clear or compose beneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    FSurface.fill(Qt::black);
    FPresented.fill(Qt::black);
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

TDXCanvas &TDXDraw::Canvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<TDXCanvas>(FSurface);
    return *FCanvas;
}

void TDXDraw::Flip()
{
    // Most frames repeat the last one (nothing moved); pushing 1.2 MB to the display sixty
    // times a second for nothing is the editor's largest cost when idle, comparing is cheap.
    if (FPresented == FSurface)
        return;
    std::memcpy(FPresented.bits(), FSurface.constBits(), std::size_t(FSurface.sizeInBytes()));
    update();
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

void TDXDraw::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), FPresented, event->rect());
}

void TDXDraw::RereadPointer()
{
    // QCursor gives whole pixels, rounded under display scaling; while the pointer rests
    // where the last event left it, that event's position keeps the fraction.
    const QPoint cursor = QCursor::pos();
    if (!FCaptured && QApplication::widgetAt(cursor) != this)
        return;
    const QPointF offset = FPointer - QPointF(cursor);
    const bool resting = std::abs(offset.x()) <= 0.5 && std::abs(offset.y()) <= 0.5;
    const QPointF global = resting ? FPointer : QPointF(cursor);
    const QPoint at = Floored(mapFromGlobal(global));
    emit MouseMove(QGuiApplication::keyboardModifiers(), at.x(), at.y());
}

bool TDXDraw::Receives(QPoint at) const
{
    return FCaptured || rect().contains(at);
}

// Qt keeps sending to the surface while any button is held after a press on it; the surface
// keeps the mouse for the left button only, so other positions outside it are not its own.
void TDXDraw::mousePressEvent(QMouseEvent *event)
{
    FPointer = event->globalPosition();
    const QPoint at = Floored(event->position());
    if (!Receives(at))
        return;
    if (event->button() == Qt::LeftButton)
        FCaptured = true;
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void TDXDraw::mouseReleaseEvent(QMouseEvent *event)
{
    FPointer = event->globalPosition();
    if (event->button() == Qt::LeftButton)
        FCaptured = false;
    QWidget::mouseReleaseEvent(event);
}

void TDXDraw::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

void TDXDraw::mouseMoveEvent(QMouseEvent *event)
{
    FPointer = event->globalPosition();
    // A release that went elsewhere (a box opened while the button was down) ends it too.
    if (!event->buttons().testFlag(Qt::LeftButton))
        FCaptured = false;
    const QPoint at = Floored(event->position());
    if (Receives(at))
        emit MouseMove(event->modifiers(), at.x(), at.y());
}
