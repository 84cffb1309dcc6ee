/*
 * Keeps one field image with its own canvas. Field compares the current inputs with those it last
 * drew from and redraws only when they differ, bumping the generation each time it does.
 */
#include "TFieldCache.h"

#include "MapGeometry.h"

TFieldCache::TFieldCache() : FField(FieldWidth, FieldHeight, QImage::Format_RGB32), FCanvas(FField)
{
}

const QImage &TFieldCache::Field(const TMapDocument &document, const TDXImageList &images, const TFieldOptions &options,
                                 const TDXCanvas &labelCanvas)
{
    TInputs inputs{document.Image(), options, labelCanvas.Font, labelCanvas.FontColor};
    if (FDrawnFrom == inputs)
        return FField;
    FCanvas.Font = inputs.Font;
    FCanvas.FontColor = inputs.FontColor;
    FField.fill(Qt::black);
    DrawField(document, images, FCanvas, FField, options);
    FDrawnFrom = std::move(inputs);
    ++FGeneration;
    return FField;
}
