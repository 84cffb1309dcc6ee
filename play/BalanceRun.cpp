/*
 * Plays a balance run in looks. RunBalance sizes one TBalanceWork to the last look; for each look
 * it plays rounds up to that look on worker threads and summarises every round so far. It stops at
 * the first verdict that is not undecided, or when cancelled. Workers claim round indices from an
 * atomic counter and write each round into its own slot. Each keeps its per-level heat locally and
 * merges it under a lock at its end, and each round's seeds and bot level come from its index, so
 * the figures never depend on the threads.
 */
#include "BalanceRun.h"

#include "BalanceRound.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <system_error>

namespace
{
// Progress is reported every 10 waits of 10 ms, about every 100 ms.
constexpr auto WaitPeriod = std::chrono::milliseconds(10);
constexpr int WaitsPerProgress = 10;

constexpr TLintRule UnjudgeableRules[] = {TLintRule::StartOutsideGrid, TLintRule::StartsShareCell,
                                          TLintRule::StartOnObject, TLintRule::PlayersCannotMeet};

// Rounds are handed out by number; each lands in its own slot, so a look reads them in round
// order whatever thread played them.
class TBalanceWork
{
public:
    // FRounds is sized to the whole budget up front, so every index below it has a slot and the
    // vector never grows while workers write.
    TBalanceWork(const TMapDocument &map, const TBalanceOptions &options, const std::atomic<bool> *cancel, int budget)
        : FMap(map), FOptions(options), FCancel(cancel), FRounds(static_cast<std::size_t>(budget))
    {
    }

    /// Plays rounds up to `end` on `jobs` workers; `progress` as RunBalance's.
    void Play(int end, int jobs, const std::function<void(int, int)> &progress)
    {
        // Each worker takes one index past the end before it leaves, so FNext is reset to the
        // rounds actually done.
        FNext = FDone.load();
        FEnd = end;
        {
            // The jthreads join when this block ends, so afterwards every claimed round is
            // finished and FDone is settled.
            std::vector<std::jthread> workers;
            StartWorkers(workers, jobs);
            // With no progress to report there is only the workers' end to wait for, which
            // their join does without a last sleep; they look at the cancel flag themselves.
            for (int wait = 0; progress && FDone < end && !Stopped(); ++wait) {
                if (wait % WaitsPerProgress == 0)
                    progress(FDone, end);
                std::this_thread::sleep_for(WaitPeriod);
            }
        }
        if (progress && !Stopped())
            progress(FDone, end);
    }

    // An external cancel and a failed thread start both stop the workers.
    bool Stopped() const { return FStop || (FCancel && *FCancel); }

    TBalanceReport Report(int looks) const
    {
        // Only the first FDone slots hold played rounds.
        const std::span<const TBalanceRound> played(FRounds.data(), static_cast<std::size_t>(FDone));
        TRoundHeat heat;
        // The whole report's heat is the sum of every level's heat.
        for (const TRoundHeat &levelHeat : FHeat)
            AddHeat(heat, levelHeat);
        TBalanceReport report = SummariseBalance(played, heat, looks);
        report.Seed = FOptions.Seed;
        // One report for each level, from the rounds whose index gives that level, judged with the
        // same number of looks.
        for (const TBotLevel level : AllBotLevels) {
            std::vector<TBalanceRound> rounds;
            for (int index = 0; index < FDone; ++index)
                if (BalanceRoundLevel(index) == level)
                    rounds.push_back(FRounds[static_cast<std::size_t>(index)]);
            report.Levels.push_back(SummariseBalance(rounds, FHeat[static_cast<std::size_t>(level)], looks));
            report.Levels.back().Level = level;
            report.Levels.back().Seed = FOptions.Seed;
        }
        return report;
    }

private:
    // A worker that cannot start stops those that did, which the caller learns from the throw.
    void StartWorkers(std::vector<std::jthread> &workers, int jobs)
    {
        const auto work = [this] { Work(); };
        try {
            for (int job = 0; job < jobs; ++job)
                workers.push_back(FOptions.StartThread ? FOptions.StartThread(work) : std::jthread(work));
        } catch (const std::system_error &error) {
            // FStop makes the workers already started leave their loop, and clearing the vector
            // joins them before the throw.
            FStop = true;
            workers.clear();
            throw EBalanceThreads(error.code().message());
        }
    }

    void Work()
    {
        std::array<TRoundHeat, AllBotLevels.size()> heat{};
        // Stopped is checked between rounds, so a cancel takes effect once each worker's current
        // round ends.
        for (int index = FNext++; index < FEnd && !Stopped(); index = FNext++) {
            const TBotLevel level = BalanceRoundLevel(index);
            FRounds[static_cast<std::size_t>(index)] =
                PlayBalanceRound(FMap, BalanceRoundSeeds(FOptions.Seed, index), FOptions.Cap,
                                 heat[static_cast<std::size_t>(level)], level);
            // FDone is counted only after the slot is written.
            ++FDone;
        }
        // Several workers merge into FHeat as they finish, so the merge is locked.
        const std::lock_guard lock(FHeatLock);
        for (std::size_t level = 0; level < heat.size(); ++level)
            AddHeat(FHeat[level], heat[level]);
    }

    const TMapDocument &FMap;
    const TBalanceOptions &FOptions;
    const std::atomic<bool> *FCancel;
    std::vector<TBalanceRound> FRounds;
    std::atomic<int> FNext = 0;
    std::atomic<int> FDone = 0;
    std::atomic<int> FEnd = 0;
    std::atomic<bool> FStop = false;
    std::mutex FHeatLock;
    std::array<TRoundHeat, AllBotLevels.size()> FHeat{};
};

int JobCount(const TBalanceOptions &options, int rounds)
{
    // hardware_concurrency may report 0, and the max then gives 1. Jobs 16 with 4 rounds gives 4
    // threads.
    const int jobs = options.Jobs > 0 ? options.Jobs : static_cast<int>(std::thread::hardware_concurrency());
    return std::max(1, std::min(jobs, rounds));
}
} // namespace

EBalanceThreads::EBalanceThreads(const std::string &reason)
    : std::runtime_error("cannot start the balance's threads: " + reason), FReason(reason)
{
}

TBotLevel BalanceRoundLevel(int index)
{
    // With n levels, round i plays level i mod n.
    return AllBotLevels[static_cast<std::size_t>(index) % AllBotLevels.size()];
}

std::vector<int> BalanceLooks(const TBalanceOptions &options)
{
    // A fixed number of rounds is one look, which is also the budget.
    if (options.Rounds)
        return {*options.Rounds};
    return {options.Looks.begin(), options.Looks.end()};
}

std::optional<TLintProblem> UnjudgeableProblem(const TMapDocument &map)
{
    // Returns the first problem, in lint's order, that breaks one of UnjudgeableRules.
    for (const TLintProblem &problem : LintMap(map).Problems)
        if (std::ranges::find(UnjudgeableRules, problem.Rule) != std::end(UnjudgeableRules))
            return problem;
    return std::nullopt;
}

std::optional<TBalanceReport> RunBalance(const TMapDocument &map, const TBalanceOptions &options,
                                         const std::function<void(int roundsDone, int roundsPlanned)> &progress,
                                         const std::atomic<bool> *cancel)
{
    const std::vector<int> looks = BalanceLooks(options);
    // The last look is the budget that FRounds is sized to.
    TBalanceWork work(map, options, cancel, looks.back());
    TBalanceReport report;
    for (const int end : looks) {
        work.Play(end, JobCount(options, end), progress);
        if (work.Stopped())
            return std::nullopt;
        // Every look is judged at the level split over all the planned looks, even when the run
        // stops earlier.
        report = work.Report(static_cast<int>(looks.size()));
        if (report.Judgement.Verdict != TBalanceVerdict::Undecided)
            break;
    }
    // When no look decides, this is the report of the last look, still undecided.
    return report;
}
