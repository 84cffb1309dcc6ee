/*
 * Runs many bot rounds in parallel on worker threads. Workers take slot numbers from the shared
 * atomic FNext. Slot s belongs to map s / rounds and round s % rounds, and its result goes into
 * FResults[s], so no two threads write the same element and no lock is needed. The calling thread
 * polls Done every ProgressPeriod and reports progress. The workers are jthreads in an inner
 * scope, so they are all joined before the results are checked or taken.
 */
#include "BalanceBatch.h"

#include "BalanceRound.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

namespace
{
constexpr auto ProgressPeriod = std::chrono::milliseconds(100);

class TRoundBatch
{
public:
    // FOptions keeps a reference, so the batch must not outlive `options`.
    TRoundBatch(std::span<const TMapDocument> maps, int rounds, const TBalanceOptions &options,
                const std::atomic<bool> *cancel)
        : FMaps(maps), FRounds(rounds), FOptions(options), FCancel(cancel), FResults(maps.size() * rounds)
    {
    }

    // A cancel flag raised by the caller stops the workers at their next slot just as FStop does.
    bool Stopped() const { return FStop || (FCancel && *FCancel); }
    int Done() const { return FDone; }
    int Planned() const { return static_cast<int>(FResults.size()); }
    std::vector<TBalanceRound> Take() { return std::move(FResults); }

    void Start(std::vector<std::jthread> &workers, int jobs)
    {
        // Each worker runs Work and keeps its own TRoundHeat across the rounds it plays.
        const auto work = [this] { Work(); };
        try {
            for (int job = 0; job < jobs; ++job)
                workers.push_back(FOptions.StartThread ? FOptions.StartThread(work) : std::jthread(work));
        } catch (const std::system_error &error) {
            // FStop is set first so that workers already running stop at their next slot; clearing
            // the vector then joins them before the exception leaves.
            FStop = true;
            workers.clear();
            throw EBalanceThreads(error.code().message());
        }
    }

private:
    void Work()
    {
        TRoundHeat heat;
        // Example: with rounds 3, slot 7 is round 1 of map 2 and is stored at index 7.
        for (int slot = FNext++; slot < Planned() && !Stopped(); slot = FNext++) {
            const int index = slot % FRounds;
            FResults[static_cast<std::size_t>(slot)] =
                PlayBalanceRound(FMaps[static_cast<std::size_t>(slot / FRounds)],
                                 BalanceRoundSeeds(FOptions.Seed, index), FOptions.Cap, heat, BalanceRoundLevel(index));
            ++FDone;
        }
    }

    std::span<const TMapDocument> FMaps;
    int FRounds;
    const TBalanceOptions &FOptions;
    const std::atomic<bool> *FCancel;
    std::vector<TBalanceRound> FResults;
    std::atomic<int> FNext = 0;
    std::atomic<int> FDone = 0;
    std::atomic<bool> FStop = false;
};
} // namespace

std::optional<std::vector<TBalanceRound>> PlayRoundBatch(std::span<const TMapDocument> maps, int rounds,
                                                         const TBalanceOptions &options,
                                                         const std::function<void(int done, int planned)> &progress,
                                                         const std::atomic<bool> *cancel)
{
    TRoundBatch batch(maps, rounds, options, cancel);
    const int cores = options.Jobs > 0 ? options.Jobs : static_cast<int>(std::thread::hardware_concurrency());
    {
        std::vector<std::jthread> workers;
        // Never more threads than rounds, and at least one. When hardware_concurrency reports 0, a
        // single thread is used. With nothing planned, the one worker exits immediately.
        batch.Start(workers, std::clamp(batch.Planned(), 1, std::max(1, cores)));
        while (batch.Done() < batch.Planned() && !batch.Stopped()) {
            if (progress)
                progress(batch.Done(), batch.Planned());
            std::this_thread::sleep_for(ProgressPeriod);
        }
    }
    // A cancel raised at any time before this check discards the results, even if every round has
    // finished.
    if (batch.Stopped())
        return std::nullopt;
    if (progress)
        progress(batch.Done(), batch.Planned());
    return batch.Take();
}
