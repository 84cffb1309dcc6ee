#include "MapCells.h"

#include "MapGeometry.h"

#include <cstdlib>

namespace
{
int CellOfPixel(int pixel)
{
    return pixel >= 0 ? pixel / CellSize : -((CellSize - 1 - pixel) / CellSize);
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
