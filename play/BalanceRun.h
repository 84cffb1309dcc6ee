#pragma once

#include "BalanceReport.h"
#include "TMapDocument.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

struct TBalanceOptions
{
    int Rounds = 1000;
    std::uint64_t Seed = 1; ///< round i draws its items from Seed + i
    int Cap = 10800;        ///< steps after which a round ends as a timeout
    int Jobs = 0;           ///< worker threads; 0 for one a processor core
};

/// Plays options.Rounds bot-against-bot rounds on `map` on worker threads. The figures depend
/// only on the map and the options' rounds, seed and cap, never on the number of threads.
/// `progress`, when set, is called on the calling thread with the rounds done so far, a few
/// times a second and once at the end. Returns nothing when `cancel` is set before the
/// rounds are done. Requires both starts inside the field.
std::optional<TBalanceReport> RunBalance(const TMapDocument &map, const TBalanceOptions &options,
                                         const std::function<void(int roundsDone)> &progress = {},
                                         const std::atomic<bool> *cancel = nullptr);
