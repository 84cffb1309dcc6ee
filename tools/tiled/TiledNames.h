#pragma once

#include <QStringView>

#include <array>

// The names a Tiled map of a field uses, written by export and looked for by import.

/// The tile layer of the ground tiles (tileset "tile").
inline constexpr QStringView GroundLayerName = u"ground";
/// The tile layer of the buildings and boxes (tilesets "building" and "box").
inline constexpr QStringView ObjectsLayerName = u"objects";
/// The object layer of the two player starts, as point objects.
inline constexpr QStringView PlayersLayerName = u"players";
/// The names of the start points of player one and player two.
inline constexpr std::array<QStringView, 2> PlayerObjectNames = {u"玩家一", u"玩家二"};
/// The int properties of an object tile: the cell flags a tile of it gives.
inline constexpr QStringView CanMoveProperty = u"CanMove";
inline constexpr QStringView CanDestroyProperty = u"CanDestroy";
