#pragma once

#include "BalanceEdits.h"
#include "BalanceReport.h"
#include "BalanceRun.h"
#include "TMapDocument.h"

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <span>
#include <vector>

/// The looks of a suggestion's confirming run: a candidate that lands near one half needs
/// about a thousand decided rounds before its whole interval fits inside the margin.
inline constexpr std::array SuggestLooks{300, 600, 1200};

struct TSuggestOptions
{
    /// The levels, seed, cap and threads of every round; its looks judge the map as it is.
    TBalanceOptions Balance;
    int Count = 3;         ///< suggestions wanted
    int ScreenRounds = 30; ///< rounds each candidate is screened with, a multiple of the levels
    int Screened = 36;     ///< single edits screened, those on the cells that matter first
    int Combined = 5;      ///< best screened single edits whose pairs and triples are screened
    int Confirmed = 4;     ///< best screened candidates confirmed with the sequential test, at least Count
    std::span<const int> ConfirmLooks = SuggestLooks;
};

/// One suggestion: its edits and the confirming run of the map with them.
struct TSuggestion
{
    std::vector<TBalanceEdit> Edits;
    TBalanceReport After;
};

struct TSuggestResult
{
    TBalanceReport Before;                ///< the map as it is, judged as balance judges it
    std::vector<TSuggestion> Suggestions; ///< best first; none when Before is fair
};

enum class TSuggestStage { Before, Screen, Combine, Confirm };

/// How far the first start's share of decided rounds lies from one half; one half when no round
/// was decided, so a change that only stalls the rounds never looks fair.
double ShareDistance(const TBalanceReport &report);

/// The seed of the confirming runs: fresh rounds, so a candidate that screened well by luck
/// is not believed on the same rounds.
std::uint64_t ConfirmSeed(std::uint64_t seed);

/// Judges `map` as RunBalance does and, unless it is fair, searches edits of CandidateEdits and
/// combinations of up to three: singles on the cells that matter first (where players were
/// caught, near the starts, on the shortest routes between them) screened with a few rounds,
/// the best singles combined, the best of all confirmed with the sequential test on fresh
/// seeds, ranked by ShareDistance of the confirming run. Every round depends only on its seeds,
/// so the result never depends on the threads. `progress` is called on the calling thread;
/// none when `cancel` is set first. Requires a map UnjudgeableProblem passes.
std::optional<TSuggestResult>
SuggestBalance(const TMapDocument &map, const TSuggestOptions &options,
               const std::function<void(TSuggestStage stage, int done, int planned)> &progress = {},
               const std::atomic<bool> *cancel = nullptr);
