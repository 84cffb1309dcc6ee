#pragma once

#include "MapSymmetry.h"
#include "TMapDocument.h"

#include <cstdint>

/// Makes the map symmetric: every cell of the first half (columns 0 ... 6 for left-right,
/// rows 0 ... 5 for top-bottom; for point, columns 0 ... 6 and the top six cells of column 7)
/// is copied whole, reserved bytes included, onto its twin; player two becomes the mirror of
/// player one. Throws EMapError, changing nothing, when player one's start has no mirror a map
/// can hold (SymmetricStart).
void MirrorMap(TMapDocument &document, TSymmetry symmetry);

/// Puts box `tag` by the box rule on each cell that has no object and is neither a start
/// cell nor a four-neighbour of one, with probability `density` (0 ... 1). One number of
/// TSplitMix64(seed) is drawn for every cell, column by column, whether it can take a box
/// or not, so a seed gives the same map everywhere.
void PlaceRandomBoxes(TMapDocument &document, int tag, double density, std::uint64_t seed);

/// Applies the tool (page, tag) to every cell of the rectangle with corners (col0, row0) and
/// (col1, row1), given in any order.
void ApplyToolToRect(TMapDocument &document, int col0, int row0, int col1, int row1, int page, int tag);
