#pragma once

#include "TMapDocument.h"
#include "TiledMap.h"

#include <string>
#include <vector>

/// A map read back from Tiled, and what the designer should know about how it was read.
struct TImportedMap
{
    TMapDocument Document;
    /// One line per layer, object or property left out ("... ignored"), and per object tile
    /// whose flags make the editor draw it from the other object sheet.
    std::vector<std::string> Warnings;
};

/// The map a Tiled map of a field stands for: ground from tile layer "ground", objects from
/// tile layer "objects" with the flags their tile's CanMove and CanDestroy give (the tool's
/// when a property is missing), starts from the points of object layer "players" ((0, 0)
/// without one). Throws ETiledError naming what and where for anything that cannot become a
/// map: another size, orientation or tile size, a missing or doubled layer, a tile of a
/// tileset other than "tile", "building" and "box" or in the wrong layer, a flipped tile, a
/// start off the field, a flag that is not a whole number from 0 to 255.
TImportedMap MapOfTiledMap(const TTiledMap &map);
