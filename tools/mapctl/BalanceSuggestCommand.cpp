/*
 * Runs `balance --suggest` for exactly one map, without --heatmap. It shows a progress line naming
 * the search stage, calls SuggestBalance with the balance options and the requested count, and
 * prints the result as text or JSON.
 */
#include "BalanceSuggestCommand.h"

#include "BalanceSuggest.h"
#include "BalanceSuggestText.h"
#include "TProgressLine.h"

#include <unistd.h>

#include <iostream>

namespace
{
// The largest N that --suggest accepts; without N the count keeps TSuggestOptions' own default.
constexpr int MostSuggestions = 100;

std::string StageName(TSuggestStage stage)
{
    constexpr const char *names[] = {"judging the map", "screening edits", "screening combinations",
                                     "confirming the best"};
    // The stage's enum value indexes the array directly, so the names' order follows the
    // enumerators' values.
    return names[static_cast<int>(stage)];
}
} // namespace

int PrintSuggestions(const TCommandArgs &args, const TBalanceOptions &options)
{
    if (args.Positionals().size() != 1)
        throw EUsageError("balance: --suggest takes one FILE");
    if (args.Value("--heatmap"))
        throw EUsageError("balance: --suggest draws no --heatmap");
    const TLoadedMap &map = args.Maps().front();
    TSuggestOptions suggest;
    suggest.Balance = options;
    suggest.Count = args.Number("--suggest", 1, MostSuggestions).value_or(suggest.Count);
    TProgressLine line(std::cerr, isatty(STDERR_FILENO) == 1);
    const auto progress = [&](TSuggestStage stage, int done, int planned) {
        line.Update([&] { return StageName(stage) + ' ' + std::to_string(done) + '/' + std::to_string(planned); });
    };
    const TSuggestResult result = *SuggestBalance(map.Document, suggest, progress);
    // In JSON mode, an empty result sends its text explanation to standard error, so standard
    // output only ever carries JSON lines.
    if (!args.Flag("--json"))
        std::cout << SuggestText(map.Path, result);
    else if (result.Suggestions.empty())
        std::cerr << SuggestText(map.Path, result);
    else
        std::cout << SuggestJson(map.Path, result);
    return 0;
}
