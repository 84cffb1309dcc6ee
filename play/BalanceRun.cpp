#include "BalanceRun.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
constexpr auto WaitPeriod = std::chrono::milliseconds(10);
constexpr int WaitsPerProgress = 10;

// Rounds are handed out by number; each lands in its own slot, so the summary reads them in
// round order whatever thread played them.
class TBalanceWork
{
public:
    TBalanceWork(const TMapDocument &map, const TBalanceOptions &options, const std::atomic<bool> *cancel)
        : FMap(map), FOptions(options), FCancel(cancel), FRounds(static_cast<std::size_t>(options.Rounds))
    {
    }

    void Work()
    {
        TRoundHeat heat;
        for (int index = FNext++; index < FOptions.Rounds && !Cancelled(); index = FNext++) {
            FRounds[static_cast<std::size_t>(index)] =
                PlayBalanceRound(FMap, BalanceRoundSeeds(FOptions.Seed, index), FOptions.Cap, heat);
            ++FDone;
        }
        const std::lock_guard lock(FHeatLock);
        AddHeat(FHeat, heat);
    }

    int Done() const { return FDone; }
    bool Cancelled() const { return FCancel && *FCancel; }
    TBalanceReport Report() const { return SummariseBalance(FRounds, FHeat); }

private:
    const TMapDocument &FMap;
    const TBalanceOptions &FOptions;
    const std::atomic<bool> *FCancel;
    std::vector<TBalanceRound> FRounds;
    std::atomic<int> FNext = 0;
    std::atomic<int> FDone = 0;
    std::mutex FHeatLock;
    TRoundHeat FHeat;
};

int JobCount(const TBalanceOptions &options)
{
    const int jobs = options.Jobs > 0 ? options.Jobs : static_cast<int>(std::thread::hardware_concurrency());
    return std::max(1, std::min(jobs, std::max(1, options.Rounds)));
}
} // namespace

std::optional<TBalanceReport> RunBalance(const TMapDocument &map, const TBalanceOptions &options,
                                         const std::function<void(int roundsDone)> &progress,
                                         const std::atomic<bool> *cancel)
{
    TBalanceWork work(map, options, cancel);
    {
        std::vector<std::jthread> workers;
        for (int job = 0; job < JobCount(options); ++job)
            workers.emplace_back(&TBalanceWork::Work, &work);
        for (int wait = 0; work.Done() < options.Rounds && !work.Cancelled(); ++wait) {
            if (progress && wait % WaitsPerProgress == 0)
                progress(work.Done());
            std::this_thread::sleep_for(WaitPeriod);
        }
    }
    if (work.Cancelled())
        return std::nullopt;
    if (progress)
        progress(work.Done());
    return work.Report();
}
