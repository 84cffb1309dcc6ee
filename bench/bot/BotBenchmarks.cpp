// Bot-against-bot rounds a second on each sample map and at each level, one thread, as a
// balance run plays them, with the share of those rounds that reach the cap; and the same
// rounds replayed from their keys alone, so the share of a round's time the bots take is one
// minus the ratio of the two rates.
#include "BalanceRound.h"
#include "MapFile.h"
#include "TPlayBot.h"
#include "TRoundRunner.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int Cap = 10800;
constexpr int RoundSet = 32; // the rounds both benchmarks cycle through

TMapDocument Sample(const std::string &name)
{
    TMapDocument map;
    LoadMapFile(std::filesystem::path(EXAMPLES_DIR) / (name + ".Map"), map);
    return map;
}

void BM_BotRounds(benchmark::State &state, const std::string &name, TBotLevel level)
{
    const TMapDocument map = Sample(name);
    TRoundHeat heat;
    std::int64_t rounds = 0;
    std::int64_t steps = 0;
    std::int64_t capped = 0;
    std::int64_t selfTraps = 0;
    for (auto _ : state) {
        const TBalanceRound round =
            PlayBalanceRound(map, BalanceRoundSeeds(1, static_cast<int>(rounds % RoundSet)), Cap, heat, level);
        steps += round.Steps;
        capped += round.End ? 0 : 1;
        selfTraps += round.SelfTraps;
        ++rounds;
    }
    const auto perRound = [rounds](std::int64_t count) {
        return static_cast<double>(count) / static_cast<double>(rounds);
    };
    state.counters["rounds_per_second"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kIsRate);
    state.counters["steps_per_round"] = perRound(steps);
    state.counters["capped_percent"] = 100 * perRound(capped);
    state.counters["self_traps_per_round"] = perRound(selfTraps);
}

// Keys of each round of the set, recorded with the bots outside the timing.
std::vector<std::vector<std::vector<TKeyChange>>> RecordRounds(const TMapDocument &map)
{
    std::vector<std::vector<std::vector<TKeyChange>>> rounds(RoundSet);
    for (int index = 0; index < RoundSet; ++index) {
        const TRoundSeeds seeds = BalanceRoundSeeds(1, index);
        TPlayRound round(map, seeds.Items);
        TPlayBot first(0, seeds.Bots[0]);
        TPlayBot second(1, seeds.Bots[1]);
        auto &keys = rounds[static_cast<std::size_t>(index)];
        TRoundRunner(round, {&first, &second}).Run(Cap, {.Keys = [&keys](int, std::span<const TKeyChange> changes) {
                                                       keys.emplace_back(changes.begin(), changes.end());
                                                   }});
    }
    return rounds;
}

void BM_ReplayedRounds(benchmark::State &state, const std::string &name)
{
    const TMapDocument map = Sample(name);
    const auto recorded = RecordRounds(map);
    std::int64_t rounds = 0;
    for (auto _ : state) {
        const int index = static_cast<int>(rounds % RoundSet);
        TPlayRound round(map, BalanceRoundSeeds(1, index).Items);
        for (const std::vector<TKeyChange> &changes : recorded[static_cast<std::size_t>(index)])
            round.Step(changes);
        benchmark::DoNotOptimize(round.End());
        ++rounds;
    }
    state.counters["rounds_per_second"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kIsRate);
}
} // namespace

int main(int argc, char **argv)
{
    for (const std::string name : {"arena", "duel", "maze", "town"}) {
        for (const TBotLevel level : AllBotLevels)
            benchmark::RegisterBenchmark(("BM_BotRounds/" + name + "/" + std::string(BotLevelName(level))).c_str(),
                                         BM_BotRounds, name, level)
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ReplayedRounds/" + name).c_str(), BM_ReplayedRounds, name)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
