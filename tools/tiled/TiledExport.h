#pragma once

#include "MapTiles.h"
#include "TiledMap.h"

/// The Tiled map of a field's tiles: 15 x 13 orthogonal tiles of 40 x 40 on black, the sheet
/// tilesets, tile layers "ground" and "objects", and with `players` an object layer "players"
/// holding a point for each start that has one.
TTiledMap TiledMapOfTiles(const TMapTiles &tiles, bool players);
