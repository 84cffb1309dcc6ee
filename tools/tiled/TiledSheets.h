#pragma once

#include "SheetTable.h"
#include "TiledMap.h"

#include <filesystem>
#include <vector>

/// The sheet of page `page` (GroundPage, BuildingPage or BoxPage) in the program's table.
const TSheetInfo &SheetOfPage(int page);

/// The tilesets of the three sheets a field is drawn from, by page (GroundPage "tile",
/// BuildingPage "building", BoxPage "box"), numbered one after the other from gid 1: each
/// cut into its sheet's patterns, its picture named after the sheet ("tile.png") beside the
/// map, its key colour as the transparent colour where the sheet is keyed, and every object
/// tile carrying the flags its tool writes as CanMove and CanDestroy.
std::vector<TTiledTileset> SheetTilesets();

/// The PNG files of those tilesets, byte for byte the pictures the program draws with, written
/// into `folder` the way a map is saved.
void WriteSheetPictures(const std::filesystem::path &folder);
