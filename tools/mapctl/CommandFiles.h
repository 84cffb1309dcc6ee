#pragma once

#include "TCommandArgs.h"

#include <vector>

/// Refuses, before the command runs, every output its declaration names that would lose a
/// file or fail anyway (CheckOutputTargets against every file it reads). Throws EOutputRefusal.
void CheckCommandFiles(const TCommandArgs &args);

/// Loads every map the declaration names as read (Map, PlayedMap), checks a played map's starts,
/// and records what went wrong with each in its Failure.
std::vector<TLoadedMap> LoadCommandMaps(const TCommandArgs &args);
