#pragma once

#include "FieldDrawing.h"
#include "TDXCanvas.h"
#include "TDXImageList.h"
#include "TMapDocument.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <cstdint>
#include <optional>

/// The field (cells, grid, player markers) drawn once and kept. It is drawn again only when
/// something it is drawn from differs from what the kept picture was drawn from: the
/// document's 2356-byte image, the options and the label font. Comparing those inputs, not
/// being told of changes, means no command can leave a stale field behind.
class TFieldCache
{
public:
    TFieldCache();
    TFieldCache(const TFieldCache &) = delete;
    TFieldCache &operator=(const TFieldCache &) = delete;

    /// The 600 x 520 RGB32 field as RenderField draws it, with the player labels in the font
    /// and colour that `labelCanvas` holds now. `images` must be prepared for RGB32.
    const QImage &Field(const TMapDocument &document, const TDXImageList &images, const TFieldOptions &options,
                        const TDXCanvas &labelCanvas);
    /// How many times the field has been drawn: the kept picture changes only with it.
    std::uint64_t Generation() const { return FGeneration; }

private:
    /// Everything the field's pixels depend on besides the sheets, which never change.
    struct TInputs
    {
        TMapImage Image;
        TFieldOptions Options;
        QFont Font;
        QColor FontColor;
        bool operator==(const TInputs &) const = default;
    };

    QImage FField;
    TDXCanvas FCanvas; ///< on FField; takes the label font from the caller's canvas
    std::optional<TInputs> FDrawnFrom;
    std::uint64_t FGeneration = 0;
};
