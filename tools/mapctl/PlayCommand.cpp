#include "MapctlCommands.h"

#include "MapFile.h"
#include "PlayEventText.h"
#include "PlayRules.h"
#include "PlayScript.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
struct TPlayRequest
{
    std::string MapPath;
    std::optional<std::string> ScriptPath; ///< "-" for standard input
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
    if (const std::optional<int> steps = ReadNumber<int>(text); steps && *steps >= 0 && *steps <= MaxPlaySteps)
        return *steps;
    throw EUsageError("play: --steps must be a whole number from 0 to " + std::to_string(MaxPlaySteps) +
                      " (the rules count no further), not '" + std::string(text) + "'");
}

TPlayRequest ParsePlayArgs(TArgs args)
{
    TPlayRequest request;
    std::vector<std::string_view> files;
    for (auto arg = args.begin(); arg != args.end(); ++arg) {
        const bool takesValue = *arg == "--seed" || *arg == "--input" || *arg == "--steps";
        if (takesValue && arg + 1 == args.end())
            throw EUsageError("play: " + std::string(*arg) + " needs a value");
        if (*arg == "--seed")
            request.Seed = ParseSeed(*++arg);
        else if (*arg == "--input")
            request.ScriptPath = std::string(*++arg);
        else if (*arg == "--steps")
            request.Steps = ParseSteps(*++arg);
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
    // A folder would read as an empty script, and a device or FIFO might never end.
    std::error_code error;
    if (fs::exists(*path, error) && !fs::is_regular_file(*path, error))
        throw EUsageError("play: the input script " + *path + " is not a regular file");
    std::ifstream in(*path);
    if (!in)
        throw EUsageError("play: cannot read the input script " + *path);
    return ReadScript(in, *path);
}
} // namespace

int PlayCommand(TArgs args)
{
    const TPlayRequest request = ParsePlayArgs(args);
    const std::vector<TScriptLine> script = LoadScript(request.ScriptPath);
    TMapDocument document;
    LoadMapFile(request.MapPath, document);
    if (const std::optional<int> player = TPlayRound::PlayerOutsideField(document)) {
        std::cerr << request.MapPath << ": player " << *player + 1 << " starts outside the field\n";
        return 1;
    }
    TPlayRound round(document, request.Seed);
    PlayScript(round, script, request.Steps,
               [](int step, const TPlayEvent &event) { std::cout << PlayEventLine(step, event) << '\n'; });
    return 0;
}
