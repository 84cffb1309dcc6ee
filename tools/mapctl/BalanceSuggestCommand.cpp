#include "BalanceSuggestCommand.h"

#include "BalanceSuggest.h"
#include "BalanceSuggestText.h"
#include "TProgressLine.h"

#include <unistd.h>

#include <iostream>

namespace
{
constexpr int MostSuggestions = 100;

std::string StageName(TSuggestStage stage)
{
    constexpr const char *names[] = {"judging the map", "screening edits", "screening combinations",
                                     "confirming the best"};
    return names[static_cast<int>(stage)];
}
} // namespace

TArgs SuggestPaths(const TCommandArgs &args)
{
    const TArgs words = args.Positionals();
    if (words.size() > 2)
        throw EUsageError("balance: --suggest takes one FILE and at most one N");
    if (args.Value("--heatmap"))
        throw EUsageError("balance: --suggest draws no --heatmap");
    return words.first(1);
}

int PrintSuggestions(const TCommandArgs &args, const std::string &name, const TMapDocument &map,
                     const TBalanceOptions &options)
{
    TSuggestOptions suggest;
    suggest.Balance = options;
    if (args.Positionals().size() == 2)
        suggest.Count = ReadArgument(args.Positionals()[1], "balance: --suggest N", 1, MostSuggestions);
    TProgressLine line(std::cerr, isatty(STDERR_FILENO) == 1);
    const auto progress = [&](TSuggestStage stage, int done, int planned) {
        line.Update([&] { return StageName(stage) + ' ' + std::to_string(done) + '/' + std::to_string(planned); });
    };
    const TSuggestResult result = *SuggestBalance(map, suggest, progress);
    if (!args.Flag("--json"))
        std::cout << SuggestText(name, result);
    else if (result.Suggestions.empty())
        std::cerr << SuggestText(name, result);
    else
        std::cout << SuggestJson(name, result);
    return 0;
}
