// The play-test's steps on a busy field: both players walking the lanes between pillars of
// boxes, dropping balloons as often as they may, pushing, getting caught; a round that ends
// starts again, so every measured step is one of a round in progress.
#include "TPlayRound.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Destroyable pillars on every odd cell, pushable crates along two lanes, ground everywhere.
TMapDocument BusyField()
{
    TMapDocument map;
    map.FillGround(1, 5);
    for (int col = 0; col < MapCols; ++col)
        for (int row = 0; row < MapRows; ++row) {
            if (col % 2 == 1 && row % 2 == 1)
                map.PlaceBox(col, row, 2 + (col + row) % 2);
            else if ((col == 4 || col == 10) && row % 4 == 2)
                map.PlaceBox(col, row, 1);
        }
    map.SetPlayerStart(0, 0, 0);
    map.SetPlayerStart(1, 14, 12);
    return map;
}

// The key changes of each step of a long stretch of play: each player turns every 40
// steps (a different turn for each) and presses its balloon key every 25 steps.
std::vector<std::vector<TKeyChange>> BusyKeys(int steps)
{
    constexpr TPlayKey turns[] = {TPlayKey::Right, TPlayKey::Down, TPlayKey::Left, TPlayKey::Up};
    std::vector<std::vector<TKeyChange>> keys(static_cast<std::size_t>(steps));
    for (int step = 0; step < steps; ++step)
        for (int player = 0; player < 2; ++player) {
            auto &changes = keys[static_cast<std::size_t>(step)];
            if (step % 40 == 0) {
                const int turn = step / 40 + player * 2;
                if (step > 0)
                    changes.push_back({player, turns[(turn - 1) % 4], false});
                changes.push_back({player, turns[turn % 4], true});
            }
            if ((step + player * 7) % 25 == 0)
                changes.push_back({player, TPlayKey::Bomb, true});
        }
    return keys;
}

void BM_BusyRound(benchmark::State &state)
{
    const TPlayRound fresh(BusyField(), 7);
    const std::vector<std::vector<TKeyChange>> keys = BusyKeys(4000);
    TPlayRound round = fresh;
    std::int64_t steps = 0;
    std::int64_t rounds = 1;
    std::int64_t walks = 0;
    std::int64_t bursts = 0;
    for (auto _ : state) {
        if (round.End() || round.Steps() == static_cast<int>(keys.size())) {
            round = fresh;
            ++rounds;
        }
        round.Step(keys[static_cast<std::size_t>(round.Steps())]);
        for (const TPlayEvent &event : round.Events()) {
            walks += event.Kind == TPlayEventKind::Walk;
            bursts += event.Kind == TPlayEventKind::Burst;
        }
        ++steps;
    }
    state.SetItemsProcessed(steps);
    state.counters["steps_per_round"] = static_cast<double>(steps) / static_cast<double>(rounds);
    state.counters["walks_per_round"] = static_cast<double>(walks) / static_cast<double>(rounds);
    state.counters["bursts_per_round"] = static_cast<double>(bursts) / static_cast<double>(rounds);
}
} // namespace

BENCHMARK(BM_BusyRound);
BENCHMARK_MAIN();
