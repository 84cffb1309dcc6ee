/*
 * Gives the cell that mirrors (col, row) by reflecting the column, the row or both across the
 * grid; Off, and any value outside the enumeration, return the cell unchanged.
 */
#include "MapMirror.h"

#include "MapGeometry.h"

TCellPos MirrorCell(TMirrorMode mode, int col, int row)
{
    const int mirroredCol = MapCols - 1 - col;
    const int mirroredRow = MapRows - 1 - row;
    switch (mode) {
    case TMirrorMode::LeftRight:
        return {mirroredCol, row};
    case TMirrorMode::TopBottom:
        return {col, mirroredRow};
    case TMirrorMode::Point:
        return {mirroredCol, mirroredRow};
    case TMirrorMode::Off:
        break;
    }
    return {col, row};
}
