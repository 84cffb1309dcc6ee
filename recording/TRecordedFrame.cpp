/*
 * Builds the picture a recording shows. The play drawing draws the field into a back buffer that
 * starts black. With the panel, a wider frame holds the field at its top left and the panel where
 * the window places it. Draw copies only the field's changed rectangles into that frame and
 * redraws the panel whenever its Show reports a change.
 */
#include "TRecordedFrame.h"

#include "AssetPicture.h"
#include "MapGeometry.h"
#include "SheetTable.h"

#include <QPainter>

namespace
{
// Where the play window has its field on the backdrop: the frame starts there.
constexpr QPoint FieldOnBackdrop{19, 40};
// The frame's origin is the field's corner on the backdrop, so the panel sits at its own backdrop
// place less that corner.
const QPoint PanelAt = TRoundPanelDrawing::Area.topLeft() - FieldOnBackdrop;

std::unique_ptr<TDXImageList> PlayImages()
{
    auto images = TDXImageList::FromSheetTable(PlaySheets);
    images->Prepare(QImage::Format_RGB32);
    return images;
}

QImage Filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}
} // namespace

TRecordedFrame::TRecordedFrame(TArea area)
    : FImages(PlayImages()), FDrawing(std::make_unique<TPlayDrawing>(*FImages)),
      FBackBuffer(Filled(QSize(FieldWidth, FieldHeight), qRgb(0, 0, 0))) // black, as the window's surface starts
{
    if (area == TArea::Field)
        return;
    const QImage background = TRoundPanelDrawing::PlainBackground(AssetPicture(BackdropPicture));
    FPanel = std::make_unique<TRoundPanelDrawing>(background, *FImages, TRoundPanelDrawing::TText::Sharp);
    // The frame spans the field and the panel. It is filled with the backdrop's corner colour, and
    // the field is copied in by Draw.
    FFrame = Filled(QSize(PanelAt.x() + TRoundPanelDrawing::Area.width(), FieldHeight), background.pixel(0, 0));
    QPainter(&FFrame).drawImage(PanelAt, FPanel->Image());
}

TRecordedFrame::~TRecordedFrame() = default;

QRegion TRecordedFrame::Draw(const TPlayRound &round)
{
    QRegion changed = FDrawing->Draw(round, std::nullopt, FBackBuffer);
    if (!FPanel)
        return changed;
    QPainter p(&FFrame);
    // Only the changed rectangles are copied, because the rest of the frame already matches the
    // back buffer.
    for (const QRect &rect : changed)
        p.drawImage(rect.topLeft(), FBackBuffer, rect);
    if (FPanel->Show(round)) {
        p.drawImage(PanelAt, FPanel->Image());
        changed += QRect(PanelAt, TRoundPanelDrawing::Area.size());
    }
    return changed;
}
