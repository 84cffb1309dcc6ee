#include "MapCells.h"

#include "MapGeometry.h"

#include <cstdint>
#include <cstdlib>

namespace
{
// In 64 bits, so that the pixels furthest left of the field round down without overflow.
int CellOfPixel(std::int32_t pixel)
{
    const std::int64_t wide = pixel;
    return static_cast<int>(wide >= 0 ? wide / CellSize : -((CellSize - 1 - wide) / CellSize));
}
} // namespace

bool HasObject(const TMapCell &cell)
{
    return cell.ObjectIndex >= 1;
}

bool StartInGrid(const TPlayerStart &start)
{
    return start.X >= 0 && start.X < FieldWidth && start.Y >= 0 && start.Y < FieldHeight;
}

TCellPos StartCell(const TPlayerStart &start)
{
    return {CellOfPixel(start.X), CellOfPixel(start.Y)};
}

bool SameOrNeighbour(TCellPos a, TCellPos b)
{
    return std::abs(a.Col - b.Col) + std::abs(a.Row - b.Row) <= 1;
}
