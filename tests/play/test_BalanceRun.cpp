// The balance run: batches of rounds up to each look, stopping at the first decided verdict,
// figures that depend on the seed and never on the threads, and a thread that cannot start.
#include "BalanceRun.h"
#include "PlayTestSupport.h"

#include <gtest/gtest.h>

#include <system_error>
#include <vector>

using namespace playtest;

namespace
{
// Player two starts in a one-cell pocket whose mouth is player one's start: player one wins
// every round within seconds.
const TMapDocument Pocket = Field({
    "......#2#",
    ".......1.",
});

constexpr int Looks[] = {12, 24, 48};

TBalanceOptions SequentialOptions(int jobs)
{
    TBalanceOptions options;
    options.Seed = 7;
    options.Cap = 1800;
    options.Jobs = jobs;
    options.Looks = Looks;
    return options;
}

// Twelve wins out of twelve decide at the first look, at the level of three looks; with every
// round a timeout nothing is ever decided, and the whole budget is played.
TEST(BalanceRun, StopsAtTheFirstLookThatDecides)
{
    std::vector<int> planned;
    const std::optional<TBalanceReport> decided =
        RunBalance(Pocket, SequentialOptions(2), [&](int, int rounds) { planned.push_back(rounds); });
    ASSERT_TRUE(decided);
    EXPECT_EQ(decided->Rounds, 12);
    EXPECT_EQ(decided->Judgement.Verdict, TBalanceVerdict::Unfair);
    EXPECT_EQ(decided->Judgement.Favoured, 0);
    EXPECT_NEAR(decided->Judgement.Confidence, 1 - 0.05 / 3, 1e-12);
    EXPECT_EQ(planned.back(), 12);
    ASSERT_EQ(decided->Levels.size(), AllBotLevels.size());
    for (const TBalanceReport &level : decided->Levels)
        EXPECT_EQ(level.Rounds, 4) << "the levels take turns";

    TBalanceOptions timeouts = SequentialOptions(2);
    timeouts.Cap = 1;
    planned.clear();
    const std::optional<TBalanceReport> undecided =
        RunBalance(Pocket, timeouts, [&](int, int rounds) { planned.push_back(rounds); });
    ASSERT_TRUE(undecided);
    EXPECT_EQ(undecided->Rounds, 48);
    EXPECT_EQ(undecided->Judgement.Verdict, TBalanceVerdict::Undecided);
    EXPECT_EQ(undecided->Timeouts.Count, 48);
    EXPECT_TRUE(std::ranges::is_sorted(planned));
    EXPECT_EQ(planned.front(), 12);
    EXPECT_EQ(planned.back(), 48);
}

// Round i's bots and items come from the seed and i alone: one thread or three, the same figures,
// heat and means; and a fixed number of rounds is played exactly.
TEST(BalanceRun, FiguresDependOnTheSeedAndNeverOnTheThreads)
{
    TBalanceOptions fixed;
    fixed.Rounds = 9;
    fixed.Seed = 3;
    fixed.Cap = 2400;
    fixed.Jobs = 1;
    const std::optional<TBalanceReport> one = RunBalance(Pocket, fixed);
    fixed.Jobs = 3;
    const std::optional<TBalanceReport> three = RunBalance(Pocket, fixed);
    ASSERT_TRUE(one && three);
    EXPECT_EQ(one->Rounds, 9);
    EXPECT_EQ(one->Seed, 3U);
    EXPECT_EQ(BalanceVerdictLine(*one), BalanceVerdictLine(*three));
    EXPECT_EQ(one->MeanSeconds, three->MeanSeconds);
    EXPECT_EQ(one->Heat.AllTraps(), three->Heat.AllTraps());
    EXPECT_EQ(one->Heat.Time, three->Heat.Time);
    for (std::size_t player = 0; player < 2; ++player) {
        EXPECT_EQ(one->Means[player].Caught, three->Means[player].Caught);
        EXPECT_EQ(one->Means[player].FirstItemSeconds, three->Means[player].FirstItemSeconds);
        EXPECT_EQ(one->Means[player].DeadEndSecondsPerRound, three->Means[player].DeadEndSecondsPerRound);
    }
    EXPECT_GT(one->Means[1].Caught, 0) << "player two is caught in its pocket";
    EXPECT_EQ(one->Means[1].LossesNearStart, one->Means[1].Losses);
}

// A worker that cannot start stops the workers that did, and the run says why at once.
TEST(BalanceRun, AThreadThatCannotStartStopsTheOthers)
{
    int started = 0;
    TBalanceOptions options;
    options.Rounds = 1000000;
    options.Cap = 1800;
    options.Jobs = 3;
    options.StartThread = [&](std::function<void()> work) {
        if (++started > 1)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::jthread(std::move(work));
    };
    try {
        RunBalance(Pocket, options);
        FAIL() << "no error";
    } catch (const EBalanceThreads &error) {
        EXPECT_EQ(std::string(error.what()), "cannot start the balance's threads: Resource temporarily unavailable");
        EXPECT_EQ(error.Reason(), "Resource temporarily unavailable");
    }
    EXPECT_EQ(started, 2);
}

// Maps no round can judge, in lint's terms; a map to play has none.
TEST(BalanceRun, NamesWhatMakesAMapImpossibleToJudge)
{
    const struct
    {
        const char *Name;
        TMapDocument Map;
        std::optional<TLintRule> Rule;
    } cases[] = {
        {"both starts on one cell", Field({"*...."}), TLintRule::StartsShareCell},
        {"a start on a building",
         [] {
             TMapDocument map = Field({"1...2"});
             map.PlaceBuilding(4, 0, 1);
             return map;
         }(),
         TLintRule::StartOnObject},
        {"players who can never meet", Field({"1#...", "##...", "....2"}), TLintRule::PlayersCannotMeet},
        {"a wall of boxes between them", Field({"1b...", "bb...", "....2"}), std::nullopt},
        {"the pocket", Pocket, std::nullopt},
    };
    for (const auto &c : cases) {
        const std::optional<TLintProblem> problem = UnjudgeableProblem(c.Map);
        EXPECT_EQ(problem ? std::optional(problem->Rule) : std::nullopt, c.Rule) << c.Name;
    }
}
} // namespace
