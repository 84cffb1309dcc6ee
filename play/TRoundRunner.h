#pragma once

#include "TPlayRound.h"
#include "TSeat.h"

#include <functional>
#include <span>
#include <vector>

/// What a runner tells of each step as it plays it; each part may be left unset.
struct TRoundWatch
{
    /// The step's key changes as they go into the round, before it runs the step.
    std::function<void(int step, std::span<const TKeyChange> changes)> Keys = {};
    /// Each event of the step, in order, once it has run.
    std::function<void(int step, const TPlayEvent &event)> Event = {};
    /// Once the step and its events are done.
    std::function<void()> AfterStep = {};
};

/// Plays a round from its seats: before each step every seat presses its keys, in the order
/// the seats are given, and the round runs the step with all of them. The play window,
/// `mapctl play`, balance rounds and replays all play through it, so they agree step for step.
class TRoundRunner
{
public:
    /// The round and the seats must outlive the runner. A player no seat plays presses no key.
    TRoundRunner(TPlayRound &round, std::vector<TSeat *> seats);

    /// Runs step round.Steps(); does nothing once the round has ended.
    void Step(const TRoundWatch &watch = {});
    /// Runs steps until the round ends or has run `steps` steps.
    void Run(int steps, const TRoundWatch &watch = {});

private:
    TPlayRound &FRound;
    std::vector<TSeat *> FSeats;
    std::vector<TKeyChange> FChanges; ///< kept to reuse its memory step after step
};
