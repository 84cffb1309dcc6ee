/*
 * Prepares a command's files from their declared roles before the command runs. CheckCommandFiles
 * sorts every file word into outputs and inputs and hands both to CheckOutputTargets.
 * LoadCommandMaps loads each map the command reads into a TLoadedMap. A load error, or a played
 * map with a start outside the field, is recorded in Failure rather than thrown, so the caller
 * decides whether it stops the command.
 */
#include "CommandFiles.h"

#include "MapFile.h"
#include "OutputTargets.h"
#include "TPlayRound.h"

namespace
{
constexpr std::string_view StandardInput = "-";

bool IsReadMap(TValueRole role)
{
    return role == TValueRole::Map || role == TValueRole::PlayedMap;
}

TLoadedMap LoadMap(std::string_view path, TValueRole role)
{
    TLoadedMap map;
    map.Path = path;
    try {
        LoadMapFile(map.Path, map.Document);
    } catch (const EMapError &error) {
        map.Failure = error.what();
        return map;
    }
    // The start check runs on every map that loads, but only a PlayedMap records its result. A
    // plain Map with a start outside the field loads with no Failure; the message numbers players
    // from one.
    const std::optional<int> player = TPlayRound::PlayerOutsideField(map.Document);
    if (role == TValueRole::PlayedMap && player)
        map.Failure = map.Path + ": player " + std::to_string(*player + 1) + " starts outside the field";
    return map;
}
} // namespace

void CheckCommandFiles(const TCommandArgs &args)
{
    std::vector<TInputFile> inputs;
    std::vector<TOutputTarget> outputs;
    for (const TFileValue &file : args.Files()) {
        const std::string name(file.Name);
        if (file.Role == TValueRole::Output || file.Role == TValueRole::OutputMap)
            outputs.push_back({name, file.Role == TValueRole::OutputMap ? TOutputKind::Map : TOutputKind::Other});
        else if (file.Name != StandardInput || file.Role != TValueRole::Input)
            inputs.push_back({name, IsReadMap(file.Role)});
    }
    CheckOutputTargets(inputs, outputs);
}

std::vector<TLoadedMap> LoadCommandMaps(const TCommandArgs &args)
{
    std::vector<TLoadedMap> maps;
    for (const TFileValue &file : args.Files())
        if (IsReadMap(file.Role))
            maps.push_back(LoadMap(file.Name, file.Role));
    return maps;
}
