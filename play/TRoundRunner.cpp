/*
 * Drives a TPlayRound one step at a time: it clears the reused change list, has each seat add its
 * presses, shows them to the watch, runs the step, then passes the step's events and an after-step
 * call to the watch.
 */
#include "TRoundRunner.h"

#include <utility>

TRoundRunner::TRoundRunner(TPlayRound &round, std::vector<TSeat *> seats) : FRound(round), FSeats(std::move(seats))
{
}

void TRoundRunner::Step(const TRoundWatch &watch)
{
    if (FRound.End())
        return;
    // Read before Step runs, so every callback gets the number of the step just played.
    const int step = FRound.Steps();
    FChanges.clear();
    for (TSeat *seat : FSeats)
        seat->Press(FRound, FChanges);
    if (watch.Keys)
        watch.Keys(step, FChanges);
    FRound.Step(FChanges);
    if (watch.Event)
        for (const TPlayEvent &event : FRound.Events())
            watch.Event(step, event);
    if (watch.AfterStep)
        watch.AfterStep();
}

void TRoundRunner::Run(int steps, const TRoundWatch &watch)
{
    while (FRound.Steps() < steps && !FRound.End())
        Step(watch);
}
