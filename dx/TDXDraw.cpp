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

void TDXDraw::Blit(const QImage &picture, const QRegion &area)
{
    if (picture.size() != FSurface.size() || picture.format() != FSurface.format()
        || picture.bytesPerLine() != FSurface.bytesPerLine())
        throw std::invalid_argument("a blit covers the back buffer in its own format");
    uchar *to = FSurface.bits();
    const uchar *from = picture.constBits();
    const qsizetype stride = FSurface.bytesPerLine();
    for (const QRect &rect : area & FSurface.rect()) {
        const std::size_t bytes = std::size_t(rect.width()) * 4;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::memcpy(to + y * stride + rect.left() * 4, from + y * stride + rect.left() * 4, bytes);
    }
}

void TDXDraw::Blit(const QImage &picture)
{
    Blit(picture, FSurface.rect());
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
    for (const QRect &rect : area & FSurface.rect()) {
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
        update(changed);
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
