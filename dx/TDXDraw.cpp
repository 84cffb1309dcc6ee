#include "TDXDraw.h"

#include "TDXCanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <cstring>
#include <stdexcept>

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

void TDXDraw::Blit(const QImage &picture)
{
    if (picture.size() != FSurface.size() || picture.format() != FSurface.format()
        || picture.bytesPerLine() != FSurface.bytesPerLine())
        throw std::invalid_argument("a blit covers the whole back buffer in its own format");
    std::memcpy(FSurface.bits(), picture.constBits(), std::size_t(FSurface.sizeInBytes()));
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
    // memcmp, not QImage's ==, which walks an RGB32 image pixel by pixel.
    const auto bytes = std::size_t(FSurface.sizeInBytes());
    if (std::memcmp(FPresented.constBits(), FSurface.constBits(), bytes) == 0)
        return;
    std::memcpy(FPresented.bits(), FSurface.constBits(), bytes);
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

void TDXDraw::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void TDXDraw::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

void TDXDraw::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit MouseMove(event->modifiers(), at.x(), at.y());
}
