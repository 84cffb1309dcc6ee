#include "MapctlCommands.h"

#include "BalanceHeatmapFile.h"
#include "BalanceRun.h"
#include "BalanceText.h"
#include "MapFile.h"
#include "PlayRules.h"
#include "TProgressLine.h"

#include <unistd.h>

#include <chrono>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr int MostRounds = 1000000;
constexpr int MostJobs = 256;

constexpr TOptionDeclaration BalanceOptions[] = {
    {"--rounds", Takes({"N"}), "rounds on each map (default 1000)"},
    {"--seed", Takes({"S"}), "round i draws its items from S + i, its bots' seeds from i (default 1)"},
    {"--cap", Takes({"STEPS"}),
     "a round still running after STEPS steps ends as a timeout (default 10800, three minutes)"},
    {"--jobs", Takes({"J"}), "worker threads (default: one a processor core); the figures do not depend on it"},
    {"--heatmap", Takes({"OUT.png", TValueRole::Output}), "the field with where players were trapped (one FILE only)"},
    {"--json", {}, "one JSON object a map, one a line"},
};

TBalanceOptions Options(const TCommandArgs &args)
{
    TBalanceOptions options;
    options.Rounds = args.Number("--rounds", 1, MostRounds).value_or(options.Rounds);
    options.Seed = args.Number("--seed", std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max()).value_or(1);
    options.Cap = args.Number("--cap", 1, MaxPlaySteps).value_or(options.Cap);
    options.Jobs = args.Number("--jobs", 1, MostJobs).value_or(0);
    return options;
}

constexpr TValueDeclaration BalanceArguments[] = {{"FILE...", TValueRole::PlayedMap}};

TBalanceReport Run(const TMapDocument &map, const TBalanceOptions &options)
{
    TProgressLine line(std::cerr, isatty(STDERR_FILENO) == 1);
    const auto start = std::chrono::steady_clock::now();
    const auto progress = [&](int done) {
        line.Update([&] {
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const double rate = seconds > 0 ? done / seconds : 0;
            const int left = rate > 0 ? static_cast<int>((options.Rounds - done) / rate + 0.5) : 0;
            return std::to_string(done) + '/' + std::to_string(options.Rounds) + " rounds, " +
                   std::to_string(static_cast<int>(rate)) + " a second, " + std::to_string(left) + " s left";
        });
    };
    return *RunBalance(map, options, progress);
}
} // namespace

const TCommandDeclaration BalanceDeclaration{
    .Name = "balance",
    .Arguments = BalanceArguments,
    .Summary = "play rounds of bot against bot on each map and tell whether its starts are fair",
    .Options = BalanceOptions,
    .Details = "For each map: each start's wins, the draws and the timeouts with 95 % Wilson intervals,\n"
               "whether the starts' win rates differ (two-sided test on the decided rounds, p < 0.05),\n"
               "mean and median round length, items picked per round, and a verdict: stalemate when a\n"
               "quarter of the rounds reach the cap, else unfair when the starts differ, else fair.\n",
};

int BalanceCommand(const TCommandArgs &args)
{
    const TBalanceOptions options = Options(args);
    const std::optional<std::string_view> heatmap = args.Value("--heatmap");
    const bool json = args.Flag("--json");
    if (heatmap && args.Positionals().size() != 1)
        throw EUsageError("balance: --heatmap takes one FILE");
    // Every map was loaded and checked before the first round: a bad file is named at once,
    // not after minutes of rounds on the others.
    for (const TLoadedMap &map : args.Maps()) {
        const TBalanceReport report = Run(map.Document, options);
        std::cout << (json ? BalanceJson(map.Path, report) : BalanceText(map.Path, report)) << std::flush;
        if (heatmap)
            WriteBalanceHeatmap(std::string(*heatmap), map.Document, map.Path, report.Heat);
    }
    return 0;
}
