#include "MapctlCommands.h"

#include "BalanceHeatmapFile.h"
#include "BalanceRun.h"
#include "BalanceText.h"
#include "MapFile.h"

#include <unistd.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace
{
struct TBalanceRequest
{
    std::vector<std::string> MapPaths;
    TBalanceOptions Options;
    std::optional<std::string> HeatmapPath;
    bool Json = false;
};

int ParsePositive(std::string_view text, const std::string &option)
{
    const std::int32_t value = ParseInt32(text, "balance: " + option);
    if (value < 1)
        throw EUsageError("balance: " + option + " must be at least 1");
    return value;
}

std::uint64_t ParseSeed(std::string_view text)
{
    if (const std::optional<std::uint64_t> seed = ReadNumber<std::uint64_t>(text))
        return *seed;
    throw EUsageError("balance: --seed must be a whole number from 0 to 2^64 - 1, not '" + std::string(text) + "'");
}

TBalanceRequest ParseBalanceArgs(TArgs args)
{
    TBalanceRequest request;
    for (auto arg = args.begin(); arg != args.end(); ++arg) {
        const std::string option(*arg);
        const bool takesValue = option == "--rounds" || option == "--seed" || option == "--cap" ||
                                option == "--jobs" || option == "--heatmap";
        if (takesValue && arg + 1 == args.end())
            throw EUsageError("balance: " + option + " needs a value");
        if (option == "--rounds")
            request.Options.Rounds = ParsePositive(*++arg, option);
        else if (option == "--seed")
            request.Options.Seed = ParseSeed(*++arg);
        else if (option == "--cap")
            request.Options.Cap = ParsePositive(*++arg, option);
        else if (option == "--jobs")
            request.Options.Jobs = ParsePositive(*++arg, option);
        else if (option == "--heatmap")
            request.HeatmapPath = std::string(*++arg);
        else if (option == "--json")
            request.Json = true;
        else if (option.starts_with("--"))
            throw EUsageError("balance: unknown option '" + option + "'");
        else
            request.MapPaths.push_back(option);
    }
    if (request.MapPaths.empty())
        throw EUsageError("balance takes at least one FILE");
    if (request.HeatmapPath && request.MapPaths.size() != 1)
        throw EUsageError("balance: --heatmap takes one FILE");
    return request;
}

// Every map is loaded and checked before the first round: a bad file named at once, not
// after minutes of rounds on the others.
std::vector<TMapDocument> LoadMaps(const std::vector<std::string> &paths)
{
    std::vector<TMapDocument> maps(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        LoadMapFile(paths[i], maps[i]);
        if (const std::optional<int> player = TPlayRound::PlayerOutsideField(maps[i]))
            throw std::runtime_error(paths[i] + ": player " + std::to_string(*player + 1) +
                                     " starts outside the field");
    }
    return maps;
}

// One line on a terminal's standard error, rewritten in place; nothing when it is a file.
class TProgressLine
{
public:
    explicit TProgressLine(int rounds) : FRounds(rounds), FShown(isatty(STDERR_FILENO) == 1) {}
    ~TProgressLine()
    {
        if (FShown)
            std::cerr << "\r\033[K" << std::flush;
    }

    void operator()(int done) const
    {
        if (!FShown)
            return;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count();
        const double rate = seconds > 0 ? done / seconds : 0;
        std::cerr << "\r\033[K" << done << '/' << FRounds << " rounds, " << static_cast<int>(rate) << " a second";
        if (rate > 0)
            std::cerr << ", " << static_cast<int>((FRounds - done) / rate + 0.5) << " s left";
        std::cerr << std::flush;
    }

private:
    int FRounds;
    bool FShown;
    std::chrono::steady_clock::time_point FStart = std::chrono::steady_clock::now();
};
} // namespace

int BalanceCommand(TArgs args)
{
    const TBalanceRequest request = ParseBalanceArgs(args);
    const std::vector<TMapDocument> maps = LoadMaps(request.MapPaths);
    for (std::size_t i = 0; i < maps.size(); ++i) {
        std::optional<TBalanceReport> report;
        {
            const TProgressLine progress(request.Options.Rounds);
            report = RunBalance(maps[i], request.Options, std::cref(progress));
        }
        std::cout << (request.Json ? BalanceJson(request.MapPaths[i], *report)
                                   : BalanceText(request.MapPaths[i], *report));
        if (request.HeatmapPath)
            WriteBalanceHeatmap(*request.HeatmapPath, maps[i], request.MapPaths[i], report->Heat);
    }
    return 0;
}
