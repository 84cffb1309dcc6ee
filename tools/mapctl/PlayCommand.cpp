#include "MapctlCommands.h"

#include "BalanceRound.h"
#include "MapFile.h"
#include "PlayEventText.h"
#include "PlayScript.h"

#include <array>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct TPlayRequest
{
    std::string MapPath;
    std::optional<std::string> ScriptPath; ///< "-" for standard input
    std::optional<std::string> KeysPath;   ///< where every key change of the round is written
    std::array<bool, 2> Bots{};            ///< the seats a bot plays
    std::uint64_t Seed = 1;
    int Steps = 36000; // ten minutes of play
};

std::uint64_t ParseSeed(std::string_view text)
{
    if (const std::optional<std::uint64_t> seed = ReadNumber<std::uint64_t>(text))
        return *seed;
    throw EUsageError("play: --seed must be a whole number from 0 to 2^64 - 1, not '" + std::string(text) + "'");
}

int ParseSteps(std::string_view text)
{
    const std::int32_t steps = ParseInt32(text, "play: --steps");
    if (steps < 0)
        throw EUsageError("play: --steps must not be negative");
    return steps;
}

int ParseBotSeat(std::string_view text)
{
    if (text != "1" && text != "2")
        throw EUsageError("play: --bot must be 1 or 2, not '" + std::string(text) + "'");
    return text == "1" ? 0 : 1;
}

TPlayRequest ParsePlayArgs(TArgs args)
{
    TPlayRequest request;
    std::vector<std::string_view> files;
    for (auto arg = args.begin(); arg != args.end(); ++arg) {
        const bool takesValue =
            *arg == "--seed" || *arg == "--input" || *arg == "--steps" || *arg == "--bot" || *arg == "--keys";
        if (takesValue && arg + 1 == args.end())
            throw EUsageError("play: " + std::string(*arg) + " needs a value");
        if (*arg == "--seed")
            request.Seed = ParseSeed(*++arg);
        else if (*arg == "--input")
            request.ScriptPath = std::string(*++arg);
        else if (*arg == "--steps")
            request.Steps = ParseSteps(*++arg);
        else if (*arg == "--bot")
            request.Bots[ParseBotSeat(*++arg)] = true;
        else if (*arg == "--keys")
            request.KeysPath = std::string(*++arg);
        else if (arg->starts_with("--"))
            throw EUsageError("play: unknown option '" + std::string(*arg) + "'");
        else
            files.push_back(*arg);
    }
    if (files.size() != 1)
        throw EUsageError("play takes one FILE");
    request.MapPath = std::string(files.front());
    return request;
}

std::vector<TScriptLine> ReadScript(std::istream &in, const std::string &name)
{
    try {
        return ReadPlayScript(in);
    } catch (const EPlayScriptError &error) {
        throw EUsageError("play: " + name + ":" + std::to_string(error.Line()) + ": " + error.what());
    }
}

std::vector<TScriptLine> LoadScript(const std::optional<std::string> &path)
{
    if (!path)
        return {};
    if (*path == "-")
        return ReadScript(std::cin, "standard input");
    std::ifstream in(*path);
    if (!in)
        throw EUsageError("play: cannot read the input script " + *path);
    return ReadScript(in, *path);
}

// A seat a bot plays takes no keys from the script.
std::vector<TScriptLine> ScriptFor(const TPlayRequest &request)
{
    std::vector<TScriptLine> script = LoadScript(request.ScriptPath);
    std::erase_if(script, [&](const TScriptLine &line) { return request.Bots[line.Change.Player]; });
    return script;
}

std::vector<TPlayBot> BotsFor(const TPlayRequest &request)
{
    std::vector<TPlayBot> bots;
    const TRoundSeeds seeds = BalanceRoundSeeds(request.Seed, 0);
    for (int player = 0; player < 2; ++player)
        if (request.Bots[player])
            bots.emplace_back(player, seeds.Bots[player]);
    return bots;
}

void WriteKeys(const std::string &path, const std::vector<TScriptLine> &keys)
{
    std::ostringstream text;
    WritePlayScript(text, keys);
    const std::string bytes = text.str();
    WriteFileWithoutLoss(ResolveWriteTarget(path),
                         std::span(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()));
}
} // namespace

int PlayCommand(TArgs args)
{
    const TPlayRequest request = ParsePlayArgs(args);
    const std::vector<TScriptLine> script = ScriptFor(request);
    TMapDocument document;
    LoadMapFile(request.MapPath, document);
    if (const std::optional<int> player = TPlayRound::PlayerOutsideField(document)) {
        std::cerr << request.MapPath << ": player " << *player + 1 << " starts outside the field\n";
        return 1;
    }
    TPlayRound round(document, request.Seed);
    std::vector<TPlayBot> bots = BotsFor(request);
    std::vector<TScriptLine> keys;
    PlayScriptAndBots(
        round, script, bots, request.Steps,
        [&keys](int step, std::span<const TKeyChange> changes) {
            for (const TKeyChange &change : changes)
                keys.push_back({step, change});
        },
        [](int step, const TPlayEvent &event) { std::cout << PlayEventLine(step, event) << '\n'; });
    if (request.KeysPath)
        WriteKeys(*request.KeysPath, keys);
    return 0;
}
