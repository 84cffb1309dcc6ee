#pragma once

#include "BalanceRun.h"
#include "RoundResults.h"
#include "TMapDocument.h"

#include <atomic>
#include <functional>
#include <optional>
#include <span>
#include <vector>

/// Plays `rounds` bot-against-bot rounds on each of `maps` on worker threads, round i of every
/// map from the seeds and level of a balance run's round i with `options`' seed and cap: the
/// same rounds on every map, so what differs between two maps' results is the maps. Round i of
/// map m lands at m * rounds + i, whatever thread played it. `progress` as RunBalance's; none
/// when `cancel` is set first. Throws EBalanceThreads when a thread cannot start.
std::optional<std::vector<TBalanceRound>> PlayRoundBatch(std::span<const TMapDocument> maps, int rounds,
                                                         const TBalanceOptions &options,
                                                         const std::function<void(int done, int planned)> &progress,
                                                         const std::atomic<bool> *cancel);
