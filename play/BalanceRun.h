#pragma once

#include "BalanceReport.h"
#include "MapLint.h"
#include "TMapDocument.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

/// Starts one worker thread running `work`; throws std::system_error when it cannot.
using TThreadStart = std::function<std::jthread(std::function<void()> work)>;

/// The rounds after which a run without a number of rounds looks at its verdict, stopping at
/// the first look that decides: each a multiple of the levels, so every level plays as often.
inline constexpr std::array SequentialLooks{300, 600, 1200, 2400, 4800};

struct TBalanceOptions
{
    std::optional<int> Rounds; ///< exactly this many rounds, judged once; none: Looks
    std::uint64_t Seed = 1;    ///< round i draws its items from Seed + i, its bots' seeds too
    int Cap = 10800;           ///< steps after which a round ends as a timeout
    int Jobs = 0;              ///< worker threads; 0 for one a processor core
    /// Without Rounds, the rounds after which the verdict is looked at, rising.
    std::span<const int> Looks = SequentialLooks;
    TThreadStart StartThread; ///< how a worker starts; none for a plain std::jthread
};

/// Thrown when a worker thread cannot start: the workers that did start were stopped first.
class EBalanceThreads : public std::runtime_error
{
public:
    explicit EBalanceThreads(const std::string &reason);
    /// Why, in the system's words, e.g. "Resource temporarily unavailable".
    const std::string &Reason() const { return FReason; }

private:
    std::string FReason;
};

/// The level of the bots of round `index`: the levels take turns, novice first.
TBotLevel BalanceRoundLevel(int index);

/// The rounds after which a run with `options` looks at its verdict, the last its budget.
std::vector<int> BalanceLooks(const TBalanceOptions &options);

/// What makes the map impossible to judge, first of: a start outside the field, both starts
/// on one cell, a start on an object, players who can never meet. None for a map to play.
std::optional<TLintProblem> UnjudgeableProblem(const TMapDocument &map);

/// Plays bot-against-bot rounds on `map` on worker threads, in batches up to each of
/// BalanceLooks, stopping at the first look whose verdict is not undecided. The figures depend
/// only on the map and the options' rounds, seed and cap, never on the number of threads.
/// `progress`, when set, is called on the calling thread with the rounds done so far and the
/// rounds of the look under way, a few times a second and once at the end. Returns nothing when
/// `cancel` is set before the rounds are done. Requires a map UnjudgeableProblem passes.
std::optional<TBalanceReport> RunBalance(const TMapDocument &map, const TBalanceOptions &options,
                                         const std::function<void(int roundsDone, int roundsPlanned)> &progress = {},
                                         const std::atomic<bool> *cancel = nullptr);
