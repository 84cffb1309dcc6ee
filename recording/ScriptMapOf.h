#pragma once

#include "PlayScript.h"
#include "TMapDocument.h"

#include <filesystem>

/// How a key script names the map `map` played on, loaded from or last saved to `file`
/// (empty for a map never saved): the file's name without its folder, which is the
/// player's own business, and the SHA-256 of the map's image.
TScriptMap ScriptMapOf(const std::filesystem::path &file, const TMapDocument &map);
