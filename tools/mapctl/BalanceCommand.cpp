/*
 * Implements mapctl's `balance` command, whose option table and argument declaration feed its
 * declaration. BalanceCommand reads the options and refuses any map no round can judge before any
 * round is played. It then either hands over to PrintSuggestions for --suggest or, map by map,
 * plays the rounds through RunBalance with a progress line on standard error. Each report goes to
 * standard output as text or JSON, and the trap heatmap is written when asked for.
 */
#include "MapctlCommands.h"

#include "BalanceHeatmapFile.h"
#include "BalanceRun.h"
#include "BalanceSuggestCommand.h"
#include "BalanceText.h"
#include "LintText.h"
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

// The defaults these texts name for --seed and --jobs are applied in Options, and the one for
// --cap comes from TBalanceOptions itself.
constexpr TOptionDeclaration BalanceOptions[] = {
    {"--rounds", Takes({"N"}), "exactly N rounds on each map (default: batches until the verdict is decided)"},
    {"--seed", Takes({"S"}), "round i's items and bots come from S + i (default 1)"},
    {"--cap", Takes({"STEPS"}),
     "a round still running after STEPS steps ends as a timeout (default 10800, three minutes)"},
    {"--jobs", Takes({"J"}), "worker threads (default: one a processor core); the figures do not depend on it"},
    {"--heatmap", Takes({"OUT.png", TValueRole::Output}), "the field with where players were trapped (one FILE only)"},
    {"--json", {}, "one JSON object a map, one a line"},
    {"--suggest", Takes({"N", TValueRole::Plain, true}),
     "the N edits (default 3) that bring player 1's share nearest one half (one FILE only)"},
};

TBalanceOptions Options(const TCommandArgs &args)
{
    TBalanceOptions options;
    // Without --rounds this stays unset, which is the batch mode the details describe.
    options.Rounds = args.Number("--rounds", 1, MostRounds);
    // Zero is a valid seed, so the default of 1 is applied only when the option is absent.
    options.Seed = args.Number("--seed", std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max()).value_or(1);
    options.Cap = args.Number("--cap", 1, MaxPlaySteps).value_or(options.Cap);
    // Jobs is 0 when --jobs is absent; any value given lies between 1 and 256.
    options.Jobs = args.Number("--jobs", 1, MostJobs).value_or(0);
    return options;
}

constexpr TValueDeclaration BalanceArguments[] = {{"FILE...", TValueRole::PlayedMap}};

// A map no round can judge (both starts on one cell, a start on an object, players who can
// never meet) is refused in lint's words.
void RefuseUnjudgeable(const TLoadedMap &map)
{
    // The message starts with the map's path, so the map at fault is named when several are given.
    if (const std::optional<TLintProblem> problem = UnjudgeableProblem(map.Document))
        throw std::runtime_error(map.Path + ": " + LintProblemText(*problem));
}

TBalanceReport Run(const TMapDocument &map, const TBalanceOptions &options)
{
    // Whether standard error is a terminal is passed to the progress line.
    TProgressLine line(std::cerr, isatty(STDERR_FILENO) == 1);
    const auto start = std::chrono::steady_clock::now();
    const auto progress = [&](int done, int planned) {
        line.Update([&] {
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const double rate = seconds > 0 ? done / seconds : 0;
            // The estimate is rounded to the nearest second. For example, 300 rounds done in 6 s
            // give a rate of 50; with 1200 planned, (900 / 50) + 0.5 = 18.5 truncates to 18 s.
            // Before any time has passed the rate is 0 and the estimate is 0.
            const int left = rate > 0 ? static_cast<int>((planned - done) / rate + 0.5) : 0;
            return std::to_string(done) + '/' + std::to_string(planned) + " rounds, " +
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
               "the pace (rounds that reach the cap), each start's means to win, each bot level's\n"
               "verdict, and the verdict on player 1's share of the decided rounds: unfair when it\n"
               "differs from one half significantly and lies outside the 55/45 margin, fair when its\n"
               "whole interval lies inside the margin, else undecided. The levels take turns, round by\n"
               "round. Without --rounds, rounds are played in batches up to 300, 600, 1200, 2400 and\n"
               "4800 and stop at the first that decides; each look's interval is exact at 99 %, so the\n"
               "five looks together err at most 5 % of the time. With --rounds, one look at 95 %.\n"
               "Exit 1 for a map lint says no round can judge: both starts on one cell, a start on an\n"
               "object, players who can never meet.\n"
               "--suggest searches boxes added or taken away, buildings moved one cell, one-cell\n"
               "passages opened or closed (mirrored too where the field is symmetric) and up to three\n"
               "of them together, screens each with a few rounds and confirms the best on fresh seeds\n"
               "(looks at 300, 600 and 1200 rounds); each suggestion ends with the `mapctl edit` line\n"
               "that applies it. A fair map gets none.\n",
};

int BalanceCommand(const TCommandArgs &args)
{
    const TBalanceOptions options = Options(args);
    const std::optional<std::string_view> heatmap = args.Value("--heatmap");
    const bool json = args.Flag("--json");
    if (heatmap && args.Positionals().size() != 1)
        throw EUsageError("balance: --heatmap takes one FILE");
    // Every map was loaded and its starts checked before this; one no round can judge is named
    // too before the first round, not after minutes of rounds on the others.
    for (const TLoadedMap &map : args.Maps())
        RefuseUnjudgeable(map);
    // Suggestions come after the refusal loop, so a map no round can judge is refused before any
    // search starts.
    if (args.Flag("--suggest"))
        return PrintSuggestions(args, options);
    for (const TLoadedMap &map : args.Maps()) {
        const TBalanceReport report = Run(map.Document, options);
        // Flushing after each map lets its report appear while the next map's rounds are still
        // running.
        std::cout << (json ? BalanceJson(map.Path, report) : BalanceText(map.Path, report)) << std::flush;
        if (heatmap)
            WriteBalanceHeatmap(std::string(*heatmap), map.Document, map.Path, report.Heat);
    }
    return 0;
}
