#pragma once

#include <cstddef>

/// Size of the field: 15 columns by 13 rows of 40-pixel cells (600 x 520 pixels).
inline constexpr int MapCols = 15;
inline constexpr int MapRows = 13;
inline constexpr int CellSize = 40;
inline constexpr int FieldWidth = MapCols * CellSize;
inline constexpr int FieldHeight = MapRows * CellSize;

/// Palette page indexes: the active page decides which placement rule a tool follows.
inline constexpr int GroundPage = 0;
inline constexpr int BuildingPage = 1;
inline constexpr int BoxPage = 2;

/// Byte sizes of the map image, the unit a map file stores.
inline constexpr std::size_t CellBytes = 12;
inline constexpr std::size_t GridBytes = CellBytes * MapCols * MapRows; // 2340
inline constexpr std::size_t PlayerBytes = 8;
inline constexpr std::size_t MapImageSize = GridBytes + 2 * PlayerBytes; // 2356
