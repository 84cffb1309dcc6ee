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

// In doubled pixels a pixel's centre is odd and every cell edge even, so no centre lies on an
// edge and comparing where the path meets the next column and row edges is exact.
std::vector<TCellPos> CellsAlong(int fromX, int fromY, int toX, int toY)
{
    TCellPos cell = {CellOfPixel(fromX), CellOfPixel(fromY)};
    const TCellPos last = {CellOfPixel(toX), CellOfPixel(toY)};
    const int stepCol = toX > fromX ? 1 : -1;
    const int stepRow = toY > fromY ? 1 : -1;
    const std::int64_t x = 2 * std::int64_t(fromX) + 1, y = 2 * std::int64_t(fromY) + 1;
    const std::int64_t dx = 2 * std::abs(std::int64_t(toX) - fromX);
    const std::int64_t dy = 2 * std::abs(std::int64_t(toY) - fromY);
    std::vector<TCellPos> cells{cell};
    while (cell != last) {
        // How far the path has to go to the next column edge and the next row edge.
        const std::int64_t toColEdge = stepCol > 0 ? 2 * CellSize * std::int64_t(cell.Col + 1) - x : x - 2 * CellSize * std::int64_t(cell.Col);
        const std::int64_t toRowEdge = stepRow > 0 ? 2 * CellSize * std::int64_t(cell.Row + 1) - y : y - 2 * CellSize * std::int64_t(cell.Row);
        const bool acrossColumn = cell.Row == last.Row || (cell.Col != last.Col && toColEdge * dy <= toRowEdge * dx);
        if (acrossColumn)
            cell.Col += stepCol;
        else
            cell.Row += stepRow;
        cells.push_back(cell);
    }
    return cells;
}
