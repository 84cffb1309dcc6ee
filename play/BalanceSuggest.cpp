#include "BalanceSuggest.h"

#include "PlayCells.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace
{
// Far enough from every balance run's seed that no confirming round repeats one of them.
constexpr std::uint64_t ConfirmSeedOffset = 0x9E3779B97F4A7C15ULL;
constexpr int NearStart = 2; ///< cells from a start that count as its surroundings

using TCellWeights = std::array<std::array<double, MapRows>, MapCols>;
using TCellSteps = std::array<std::array<int, MapRows>, MapCols>;
using TProgress = std::function<void(TSuggestStage, int, int)>;

// Steps from `from` over every cell a blast can clear: a box is a way, a building that stands
// is not.
TCellSteps StepsFrom(const TMapDocument &map, TCellPos from)
{
    TCellSteps steps;
    for (auto &column : steps)
        column.fill(std::numeric_limits<int>::max());
    std::deque<TCellPos> queue{from};
    steps[from.Col][from.Row] = 0;
    while (!queue.empty()) {
        const TCellPos cell = queue.front();
        queue.pop_front();
        for (const TDirection direction : AllDirections) {
            const TCellPos next = Neighbour(cell, direction);
            if (!Inside(next) || steps[next.Col][next.Row] != std::numeric_limits<int>::max())
                continue;
            const TMapCell &object = map.FMap[next.Col][next.Row];
            if (HasObject(object) && object.CanDestroy == 0)
                continue;
            steps[next.Col][next.Row] = steps[cell.Col][cell.Row] + 1;
            queue.push_back(next);
        }
    }
    return steps;
}

// How much a cell matters: the share of the catches made there, its nearness to a start, and
// whether a shortest route between the starts crosses it, each worth up to one.
TCellWeights CellWeights(const TMapDocument &map, const TRoundHeat &heat)
{
    const TCellCounts traps = heat.AllTraps();
    std::int64_t most = 1;
    for (const auto &column : traps)
        for (const std::int64_t count : column)
            most = std::max(most, count);
    const TCellPos first = StartCell(map.FPlayers[0]), second = StartCell(map.FPlayers[1]);
    const TCellSteps fromFirst = StepsFrom(map, first), fromSecond = StepsFrom(map, second);
    const int between = fromFirst[second.Col][second.Row];
    TCellWeights weights{};
    for (int col = 0; col < MapCols; ++col)
        for (int row = 0; row < MapRows; ++row) {
            const TCellPos cell{col, row};
            const int near = std::min(Manhattan(cell, first), Manhattan(cell, second));
            const bool onRoute = fromFirst[col][row] != std::numeric_limits<int>::max() &&
                                 fromSecond[col][row] != std::numeric_limits<int>::max() &&
                                 fromFirst[col][row] + fromSecond[col][row] == between;
            weights[col][row] = static_cast<double>(traps[col][row]) / static_cast<double>(most) +
                                std::max(0.0, 1.0 - static_cast<double>(near - 1) / NearStart) + (onRoute ? 1.0 : 0.0);
        }
    return weights;
}

double Weight(const TBalanceEdit &edit, const TCellWeights &weights)
{
    double weight = 0;
    for (const TCellChange &change : edit.Changes)
        weight = std::max(weight, weights[change.Cell.Col][change.Cell.Row]);
    return weight;
}

// The single edits on the cells that matter most, at most `count`, the order of the candidates
// kept among equals.
std::vector<TBalanceEdit> FirstToScreen(std::vector<TBalanceEdit> edits, const TCellWeights &weights, int count)
{
    std::ranges::stable_sort(edits, std::greater{}, [&](const TBalanceEdit &edit) { return Weight(edit, weights); });
    edits.resize(std::min(edits.size(), static_cast<std::size_t>(std::max(0, count))));
    return edits;
}

// A candidate as its screening rounds left it: the farther end of the first start's 95 %
// interval from one half, so that a share measured on few decided rounds is trusted less.
struct TScreened
{
    std::vector<TBalanceEdit> Edits;
    double Distance = 0.5;
};

double ScreenDistance(const TBalanceReport &report)
{
    const TInterval interval = WilsonInterval(report.Wins[0].Count, report.Wins[0].Count + report.Wins[1].Count);
    return std::max(std::abs(interval.Low - 0.5), std::abs(interval.High - 0.5));
}

class TSearch
{
public:
    TSearch(const TMapDocument &map, const TSuggestOptions &options, const TProgress &progress,
            const std::atomic<bool> *cancel)
        : FMap(map), FLintBefore(LintMap(map).Problems), FOptions(options), FProgress(progress), FCancel(cancel)
    {
    }

    // Plays each candidate's screening rounds, the same rounds on every candidate, so that what
    // tells two apart is the edits; false when cancelled.
    bool Screen(std::vector<std::vector<TBalanceEdit>> candidates, TSuggestStage stage)
    {
        std::erase_if(candidates, [&](const std::vector<TBalanceEdit> &edits) { return !Unseen(edits); });
        TBalanceOptions options = FOptions.Balance;
        options.Rounds = FOptions.ScreenRounds;
        for (std::vector<TBalanceEdit> &edits : candidates) {
            if (FProgress)
                FProgress(stage, static_cast<int>(&edits - candidates.data()), static_cast<int>(candidates.size()));
            const std::optional<TBalanceReport> report = RunBalance(ApplyEdits(FMap, edits), options, {}, FCancel);
            if (!report)
                return false;
            FScreened.push_back({std::move(edits), ScreenDistance(*report)});
        }
        return true;
    }

    // Pairs and triples of the best screened singles that touch no cell twice and that lint
    // takes.
    std::vector<std::vector<TBalanceEdit>> Combinations() const
    {
        const std::vector<TScreened> best = Best(FOptions.Combined);
        std::vector<std::vector<TBalanceEdit>> combinations;
        const auto add = [&](std::vector<TBalanceEdit> edits) {
            if (Disjoint(edits) && LintTakes(FLintBefore, ApplyEdits(FMap, edits)))
                combinations.push_back(std::move(edits));
        };
        for (std::size_t a = 0; a < best.size(); ++a)
            for (std::size_t b = a + 1; b < best.size(); ++b) {
                add({best[a].Edits[0], best[b].Edits[0]});
                for (std::size_t c = b + 1; c < best.size(); ++c)
                    add({best[a].Edits[0], best[b].Edits[0], best[c].Edits[0]});
            }
        return combinations;
    }

    // The best screened candidates run again on fresh seeds with the sequential test, ranked.
    std::optional<std::vector<TSuggestion>> Confirm() const
    {
        TBalanceOptions options = FOptions.Balance;
        options.Seed = ConfirmSeed(options.Seed);
        options.Looks = FOptions.ConfirmLooks;
        const std::vector<TScreened> best = Best(std::max(FOptions.Confirmed, FOptions.Count));
        std::vector<TSuggestion> suggestions;
        for (const TScreened &candidate : best) {
            if (FProgress)
                FProgress(TSuggestStage::Confirm, static_cast<int>(suggestions.size()), static_cast<int>(best.size()));
            std::optional<TBalanceReport> after = RunBalance(ApplyEdits(FMap, candidate.Edits), options, {}, FCancel);
            if (!after)
                return std::nullopt;
            suggestions.push_back({candidate.Edits, std::move(*after)});
        }
        std::ranges::stable_sort(suggestions, {}, [](const TSuggestion &suggestion) {
            return std::pair(ShareDistance(suggestion.After), suggestion.Edits.size());
        });
        suggestions.resize(std::min(suggestions.size(), static_cast<std::size_t>(std::max(0, FOptions.Count))));
        return suggestions;
    }

private:
    // Whether no candidate before made the same map: a passage opened on both sides is also the
    // two openings together, and is screened once.
    bool Unseen(const std::vector<TBalanceEdit> &edits)
    {
        const TMapImage image = ApplyEdits(FMap, edits).Image();
        if (std::ranges::find(FSeen, image) != FSeen.end())
            return false;
        FSeen.push_back(image);
        return true;
    }

    // The `count` screened candidates nearest one half, the fewer edits first among equals.
    std::vector<TScreened> Best(int count) const
    {
        std::vector<TScreened> best = FScreened;
        std::ranges::stable_sort(
            best, {}, [](const TScreened &candidate) { return std::pair(candidate.Distance, candidate.Edits.size()); });
        best.resize(std::min(best.size(), static_cast<std::size_t>(std::max(0, count))));
        return best;
    }

    const TMapDocument &FMap;
    const std::vector<TLintProblem> FLintBefore; ///< what lint finds in the map as it is
    const TSuggestOptions &FOptions;
    const TProgress &FProgress;
    const std::atomic<bool> *FCancel;
    std::vector<TScreened> FScreened;
    std::vector<TMapImage> FSeen;
};
} // namespace

double ShareDistance(const TBalanceReport &report)
{
    const int decided = report.Wins[0].Count + report.Wins[1].Count;
    return decided > 0 ? std::abs(report.FirstOfDecided.Share - 0.5) : 0.5;
}

std::uint64_t ConfirmSeed(std::uint64_t seed)
{
    return seed + ConfirmSeedOffset;
}

std::optional<TSuggestResult> SuggestBalance(const TMapDocument &map, const TSuggestOptions &options,
                                             const TProgress &progress, const std::atomic<bool> *cancel)
{
    const auto beforeProgress = [&](int done, int planned) {
        if (progress)
            progress(TSuggestStage::Before, done, planned);
    };
    std::optional<TBalanceReport> before = RunBalance(map, options.Balance, beforeProgress, cancel);
    if (!before)
        return std::nullopt;
    TSuggestResult result{std::move(*before), {}};
    if (result.Before.Judgement.Verdict == TBalanceVerdict::Fair)
        return result;
    TSearch search(map, options, progress, cancel);
    std::vector<std::vector<TBalanceEdit>> singles;
    for (TBalanceEdit &edit :
         FirstToScreen(CandidateEdits(map), CellWeights(map, result.Before.Heat), options.Screened))
        singles.push_back({std::move(edit)});
    if (!search.Screen(std::move(singles), TSuggestStage::Screen) ||
        !search.Screen(search.Combinations(), TSuggestStage::Combine))
        return std::nullopt;
    std::optional<std::vector<TSuggestion>> suggestions = search.Confirm();
    if (!suggestions)
        return std::nullopt;
    result.Suggestions = std::move(*suggestions);
    return result;
}
