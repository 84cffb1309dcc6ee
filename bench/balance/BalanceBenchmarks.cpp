// What F8 waits for: a whole balance run as F8 starts it (batches until the verdict is decided,
// one thread a core), once a map, on a clearly lopsided map and on each sample. The wall time
// is the answer's; the counters say how many rounds it took and what it decided.
#include "BalanceRun.h"
#include "MapFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace
{
void BM_BalanceAnswer(benchmark::State &state, const std::string &file)
{
    TMapDocument map;
    LoadMapFile(std::filesystem::path(EXAMPLES_DIR) / file, map);
    std::optional<TBalanceReport> report;
    for (auto _ : state)
        report = RunBalance(map, TBalanceOptions{});
    state.counters["rounds"] = report->Rounds;
    state.counters["timeouts_percent"] = 100 * report->Timeouts.Share;
    state.counters["verdict"] = static_cast<double>(report->Judgement.Verdict); // 0 fair, 1 unfair, 2 undecided
    state.counters["favoured"] = report->Judgement.Favoured ? *report->Judgement.Favoured + 1 : 0;
}
} // namespace

int main(int argc, char **argv)
{
    for (const std::string file : {"lopsided/pocket-mouth-a.Map", "lopsided/pocket-mouth-b.Map", "arena.Map",
                                   "duel.Map", "maze.Map", "town.Map"})
        benchmark::RegisterBenchmark(("BM_BalanceAnswer/" + file).c_str(), BM_BalanceAnswer, file)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kSecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
