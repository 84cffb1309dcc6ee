#include "MapctlCommands.h"

#include "MapFile.h"
#include "PlayEventText.h"
#include "PlayScript.h"

#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr TOptionSpec PlayOptions[] = {
    {"--seed", "N", "seed of the item draws (default 1)"},
    {"--input", "SCRIPT|-", "read the key changes from SCRIPT, - for standard input"},
    {"--steps", "N", "stop after N steps of 1/60 s (default 36000, ten minutes)"},
};

std::vector<TScriptLine> ReadScript(std::istream &in, const std::string &name)
{
    try {
        return ReadPlayScript(in);
    } catch (const EPlayScriptError &error) {
        throw EUsageError("play: " + name + ":" + std::to_string(error.Line()) + ": " + error.what());
    }
}

std::vector<TScriptLine> LoadScript(std::optional<std::string_view> path)
{
    if (!path)
        return {};
    if (*path == "-")
        return ReadScript(std::cin, "standard input");
    const std::string name(*path);
    std::ifstream in(name);
    if (!in)
        throw EUsageError("play: cannot read the input script " + name);
    return ReadScript(in, name);
}
} // namespace

const TCommandSpec PlaySpec{
    .Name = "play",
    .Arguments = "FILE",
    .Summary = "play a round of FILE with no display and print each event as STEP EVENT ARGS",
    .Options = PlayOptions,
    .Details = "SCRIPT has a line STEP P KEY per key change: the first step is 0, P is 1 or 2, KEY one of\n"
               "+up +down +left +right -up -down -left -right bomb. The run stops in the step the round\n"
               "ends, or after its steps.\n",
};

int PlayCommand(const TCommandArgs &args)
{
    const std::string mapPath(args.Positionals().front());
    const std::uint64_t seed = args.Number("--seed", std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max()).value_or(1);
    const int steps = args.Number("--steps", 0, std::numeric_limits<int>::max()).value_or(36000);
    const std::vector<TScriptLine> script = LoadScript(args.Value("--input"));
    TMapDocument document;
    LoadMapFile(mapPath, document);
    if (const std::optional<int> player = TPlayRound::PlayerOutsideField(document)) {
        std::cerr << mapPath << ": player " << *player + 1 << " starts outside the field\n";
        return 1;
    }
    TPlayRound round(document, seed);
    PlayScript(round, script, steps,
               [](int step, const TPlayEvent &event) { std::cout << PlayEventLine(step, event) << '\n'; });
    // A run with no events would otherwise look as if nothing was played.
    if (!round.End())
        std::cerr << mapPath << ": the round did not end within " << steps << " steps\n";
    return 0;
}
