/*
 * Converts the map between its editable form (a column-major grid of cells plus two player starts)
 * and a fixed little-endian byte image, and holds the rules each tool page applies to one cell.
 * Image writes every cell at CellOffset and then the players from GridBytes on. ApplyImage lays
 * incoming bytes over the current image and decodes the whole result, so a short input only
 * changes what it reaches. The placement rules set CanMove and CanDestroy so that ObjectSheetOf
 * later picks the sheet that draws the object.
 */
#include "TMapDocument.h"

#include <algorithm>
#include <cstddef>

namespace
{
// The player starts follow the last cell directly, each taking PlayerBytes from here.
constexpr std::size_t PlayerOffset = GridBytes;

// Column-major, matching FMap[col][row]: cell (1, 2) lands at (MapRows + 2) * CellBytes.
std::size_t CellOffset(int col, int row)
{
    return static_cast<std::size_t>(col) * MapRows * CellBytes + static_cast<std::size_t>(row) * CellBytes;
}

void PutInt32(std::uint8_t *at, std::int32_t value)
{
    // Shifting the unsigned copy keeps the shifts well defined for negative values; byte i gets
    // bits 8i to 8i+7, least significant first.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::int32_t GetInt32(const std::uint8_t *at)
{
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    // The conversion back to signed restores negative values written by PutInt32.
    return static_cast<std::int32_t>(bits);
}

// Twelve bytes in the order of TMapCell's fields; Reserved is written back as it is, so loading
// and saving keep it.
void PutCell(std::uint8_t *at, const TMapCell &cell)
{
    PutInt32(at, cell.GroundIndex);
    PutInt32(at + 4, cell.ObjectIndex);
    at[8] = cell.CanMove;
    at[9] = cell.CanDestroy;
    at[10] = cell.Reserved[0];
    at[11] = cell.Reserved[1];
}

TMapCell GetCell(const std::uint8_t *at)
{
    TMapCell cell;
    cell.GroundIndex = GetInt32(at);
    cell.ObjectIndex = GetInt32(at + 4);
    cell.CanMove = at[8];
    cell.CanDestroy = at[9];
    cell.Reserved[0] = at[10];
    cell.Reserved[1] = at[11];
    return cell;
}
} // namespace

void TMapDocument::ClearMap()
{
    // Clears the grid and then the starts, giving an image of all zero bytes.
    ClearGrid();
    FPlayers = {};
}

void TMapDocument::ClearGrid()
{
    FMap = {};
}

bool TMapDocument::InGrid(int col, int row)
{
    return col >= 0 && col < MapCols && row >= 0 && row < MapRows;
}

void TMapDocument::ApplyTool(int col, int row, int page, int tag)
{
    switch (page) {
    case GroundPage:
        PlaceGround(col, row, tag);
        break;
    case BuildingPage:
        PlaceBuilding(col, row, tag);
        break;
    case BoxPage:
        PlaceBox(col, row, tag);
        break;
    default:
        break;
    }
}

// Ground replaces the whole content of the cell: the object and both flags are cleared, and only
// Reserved is kept.
void TMapDocument::PlaceGround(int col, int row, int tag)
{
    if (!InGrid(col, row))
        return;
    TMapCell &cell = FMap[col][row];
    cell.GroundIndex = tag;
    cell.ObjectIndex = 0;
    cell.CanMove = 0;
    cell.CanDestroy = 0;
}

void TMapDocument::PlaceBuilding(int col, int row, int tag)
{
    if (!InGrid(col, row))
        return;
    TMapCell &cell = FMap[col][row];
    cell.CanMove = 0;
    // Only DestructibleBuilding is blown up; ObjectSheetOf still draws it from the building sheet
    // because its index is excluded there. The ground is kept.
    cell.CanDestroy = tag == DestructibleBuilding ? 1 : 0;
    cell.ObjectIndex = tag;
}

void TMapDocument::PlaceBox(int col, int row, int tag)
{
    if (!InGrid(col, row))
        return;
    TMapCell &cell = FMap[col][row];
    // Tag 1 is both pushable and destructible, tags 2 and 3 are destructible only, and every other
    // tag gets neither flag.
    cell.CanMove = tag == 1 ? 1 : 0;
    cell.CanDestroy = tag >= 1 && tag <= 3 ? 1 : 0;
    cell.ObjectIndex = tag;
}

void TMapDocument::FillGround(int tag, int groundPatternCount)
{
    // Only the upper bound is checked. Objects and flags stay as they are.
    if (tag > groundPatternCount)
        return;
    for (auto &column : FMap)
        for (TMapCell &cell : column)
            cell.GroundIndex = tag;
}

void TMapDocument::SetPlayerStart(int player, int col, int row)
{
    // Only players 0 and 1 exist. The stored value is in pixels, so cell (2, 3) gives (2 *
    // CellSize, 3 * CellSize).
    if (!InGrid(col, row) || player < 0 || player > 1)
        return;
    FPlayers[player] = TPlayerStart{col * CellSize, row * CellSize};
}

TMapImage TMapDocument::Image() const
{
    // Zero-initialised, so any byte that no field writes stays 0.
    TMapImage image{};
    for (int col = 0; col < MapCols; ++col)
        for (int row = 0; row < MapRows; ++row)
            PutCell(image.data() + CellOffset(col, row), FMap[col][row]);
    for (std::size_t i = 0; i < FPlayers.size(); ++i) {
        std::uint8_t *at = image.data() + PlayerOffset + i * PlayerBytes;
        PutInt32(at, FPlayers[i].X);
        PutInt32(at + 4, FPlayers[i].Y);
    }
    return image;
}

void TMapDocument::ApplyImage(std::span<const std::uint8_t> image)
{
    // Overlaying the bytes on the current image keeps whatever a short image does not
    // reach, even when it ends in the middle of a field.
    TMapImage merged = Image();
    // Bytes past the image size are ignored; a shorter input leaves the rest of merged as Image()
    // produced it.
    std::copy_n(image.begin(), std::min(image.size(), merged.size()), merged.begin());
    // Every field is decoded again, and fields the input did not reach come back unchanged because
    // they made the round trip through Image.
    for (int col = 0; col < MapCols; ++col)
        for (int row = 0; row < MapRows; ++row)
            FMap[col][row] = GetCell(merged.data() + CellOffset(col, row));
    for (std::size_t i = 0; i < FPlayers.size(); ++i) {
        const std::uint8_t *at = merged.data() + PlayerOffset + i * PlayerBytes;
        FPlayers[i] = TPlayerStart{GetInt32(at), GetInt32(at + 4)};
    }
}

TObjectSheet ObjectSheetOf(const TMapCell &cell)
{
    // For example, PlaceBox with tag 2 sets CanDestroy, so the box sheet is used; PlaceBuilding
    // with DestructibleBuilding also sets it, but the index check keeps that cell on the building
    // sheet.
    return cell.CanDestroy != 0 && cell.ObjectIndex != DestructibleBuilding ? TObjectSheet::Box
                                                                            : TObjectSheet::Building;
}

std::string_view ObjectSheet(const TMapCell &cell)
{
    // Uses the enum's value as a page number for PageSheetName, the same way CommonTag compares it
    // with BoxPage.
    return PageSheetName(static_cast<int>(ObjectSheetOf(cell)));
}
