// What F9 waits for: a whole suggestion search as F9 starts it (the map judged, singles
// screened, the best combined and confirmed), once a map, on one thread and on every core:
// the ratio of the two wall times is how the search scales. The counters say what it found.
#include "BalanceSuggest.h"
#include "MapFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>

namespace
{
void BM_SuggestAnswer(benchmark::State &state, const std::string &file)
{
    TMapDocument map;
    LoadMapFile(std::filesystem::path(EXAMPLES_DIR) / file, map);
    TSuggestOptions options;
    options.Balance.Jobs = static_cast<int>(state.range(0));
    std::optional<TSuggestResult> result;
    for (auto _ : state)
        result = SuggestBalance(map, options);
    state.counters["share_before"] = result->Before.FirstOfDecided.Share;
    state.counters["verdict_before"] = static_cast<double>(result->Before.Judgement.Verdict); // 0 fair, 1 unfair
    state.counters["suggestions"] = static_cast<double>(result->Suggestions.size());
    if (!result->Suggestions.empty())
        state.counters["share_after"] = result->Suggestions.front().After.FirstOfDecided.Share;
}
} // namespace

int main(int argc, char **argv)
{
    const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    for (const std::string file :
         {"lopsided/pocket-mouth-a.Map", "lopsided/box-door-b.Map", "arena.Map", "duel.Map", "maze.Map", "town.Map"})
        benchmark::RegisterBenchmark(("BM_SuggestAnswer/" + file).c_str(), BM_SuggestAnswer, file)
            ->Arg(1)
            ->Arg(cores)
            ->ArgName("jobs")
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kSecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
