// The cost of recording a step, and the memory a full history holds: 10,000 presses as a
// designer makes them, and 10,000 steps that each rewrite every byte of the image (loads of
// unrelated maps), the worst case. Memory is reported from the allocator, not estimated.
#include "TMapHistory.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <functional>
#include <random>

namespace
{
std::int64_t HeapInUse()
{
    return static_cast<std::int64_t>(mallinfo2().uordblks);
}

TMapDocument RandomDocument(unsigned seed)
{
    std::mt19937 generator(seed);
    TMapImage image;
    for (auto &b : image)
        b = static_cast<std::uint8_t>(generator());
    TMapDocument document;
    document.ApplyImage(image);
    return document;
}

// Cell by cell over the grid, with another page and tag on each pass, so every press changes.
void PressStep(TMapDocument &document, std::size_t i)
{
    const int cell = static_cast<int>(i % (MapCols * MapRows));
    const int pass = static_cast<int>(i / (MapCols * MapRows));
    document.ApplyTool(cell / MapRows, cell % MapRows, pass % 3, 1 + pass % 5);
}

void WholeImageStep(TMapDocument &document, std::size_t i)
{
    static const TMapDocument maps[] = {RandomDocument(1), RandomDocument(2)};
    document = maps[i % 2];
}

// Fills a default history with 10,000 steps made by `step` and reports what it holds.
void MeasureFullHistory(benchmark::State &state, const std::function<void(TMapDocument &, std::size_t)> &step)
{
    for (auto _ : state) {
        const std::int64_t heapBefore = HeapInUse();
        TMapHistory history;
        TMapDocument document;
        for (std::size_t i = 0; i < TMapHistory::DefaultMaxSteps; ++i) {
            const TMapDocument before = document;
            step(document, i);
            history.Record(before, document);
        }
        state.counters["steps"] = static_cast<double>(history.UndoCount());
        state.counters["heap_bytes"] = static_cast<double>(HeapInUse() - heapBefore);
        state.counters["step_bytes"] = static_cast<double>(history.MemoryBytes());
    }
}

void BM_HistoryOfPresses(benchmark::State &state)
{
    MeasureFullHistory(state, PressStep);
}
BENCHMARK(BM_HistoryOfPresses)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HistoryOfWholeImageSteps(benchmark::State &state)
{
    MeasureFullHistory(state, WholeImageStep);
}
BENCHMARK(BM_HistoryOfWholeImageSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

// What a press costs on top of the edit: the copy before, the comparison and the encoding.
void BM_RecordPress(benchmark::State &state)
{
    TMapHistory history;
    TMapDocument document;
    std::size_t i = 0;
    for (auto _ : state) {
        const TMapDocument before = document;
        PressStep(document, i++);
        benchmark::DoNotOptimize(history.Record(before, document));
    }
}
BENCHMARK(BM_RecordPress);

// An undo and a redo of a whole-image step.
void BM_UndoRedoWholeImage(benchmark::State &state)
{
    TMapHistory history;
    TMapDocument document = RandomDocument(1);
    history.Record(RandomDocument(2), document);
    for (auto _ : state) {
        history.Undo(document);
        history.Redo(document);
        benchmark::DoNotOptimize(document.FPlayers.data());
    }
}
BENCHMARK(BM_UndoRedoWholeImage);
} // namespace

BENCHMARK_MAIN();
