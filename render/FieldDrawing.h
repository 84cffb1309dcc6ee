#pragma once

#include "TDXCanvas.h"
#include "TDXImageList.h"
#include "TMapDocument.h"

#include <QImage>

#include <array>
#include <string_view>

/// The sheets DrawField draws from: all a field needs loaded.
inline constexpr std::array<std::string_view, 3> FieldSheets = {Pages[GroundPage].Sheet, Pages[BuildingPage].Sheet,
                                                                Pages[BoxPage].Sheet};

/// What of the field is drawn besides the cells.
struct TFieldOptions
{
    bool Grid = false;   ///< a blue one-pixel frame around every cell
    bool Players = true; ///< the two player start markers with their labels
    bool operator==(const TFieldOptions &) const = default;
};

/// How far a sheet's patterns are raised so that they stand on the cell's bottom edge:
/// PatternHeight - 40 for patterns taller than a cell, else 0.
int SheetLift(const TPictureCollectionItem &sheet);

/// Draws the cells column by column, each column top to bottom (ground, object raised by
/// its sheet's lift, grid frame), then the player markers, onto `backBuffer` through
/// `canvas` (whose target it is). The caller clears the buffer first. The label font is
/// whatever the canvas holds. Throws EPictureCollectionError when a sheet is missing.
void DrawField(const TMapDocument &document, const TDXImageList &images, TDXCanvas &canvas, QImage &backBuffer,
               const TFieldOptions &options);

/// A fresh 600 x 520 black RGB32 field with DrawField on it, on a canvas of its own (default
/// font); the sheets must have been prepared for RGB32.
QImage RenderField(const TMapDocument &document, const TDXImageList &images, const TFieldOptions &options);
