// The bot: it escapes what it can see coming, drops only with a way out, wins against a seat
// that never moves, and plays the same round again from the same seeds; its weaker levels
// answer the other player's drops late.
#include "BalanceRound.h"
#include "MapFile.h"
#include "PlayTestSupport.h"
#include "TPlayBot.h"
#include "TRoundRunner.h"
#include "TScriptSeat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace playtest;

namespace
{
// Plays `script` for the other seat and the bot in `seat`; fails when the bot stands on a
// covered cell at the end of any step.
TPlayed PlayAgainstBot(const TMapDocument &map, const char *script, int seat, int steps, std::uint64_t seed = 5,
                       std::uint64_t itemSeed = 1)
{
    std::istringstream in{std::string(script)};
    const std::vector<TScriptLine> lines = ReadPlayScript(in);
    TPlayed played{TPlayRound(map, itemSeed), {}};
    TScriptSeat other(lines);
    TPlayBot bot(seat, seed);
    TRoundRunner(played.Round, {&other, &bot}).Run(steps, {.Event = [&](int step, const TPlayEvent &event) {
                                                       played.Log.push_back(PlayEventLine(step, event));
                                                       if (event.Kind == TPlayEventKind::Trap && event.Player == seat)
                                                           ADD_FAILURE() << "caught: " << played.Log.back();
                                                   }});
    return played;
}

TMapDocument Sample(const std::string &name)
{
    TMapDocument map;
    LoadMapFile(std::filesystem::path(EXAMPLES_DIR) / (name + ".Map"), map);
    return map;
}

bool Logged(const TPlayed &played, std::string_view text)
{
    return std::any_of(played.Log.begin(), played.Log.end(),
                       [text](const std::string &line) { return line.find(text) != std::string::npos; });
}

TEST(PlayBot, EscapesBlastsItCanSeeComing)
{
    const struct
    {
        const char *Name;
        TMapDocument Map;
        const char *Script;
    } cases[] = {
        {"a balloon dropped beside it in a corridor", Field({"####", "12..", "####"}), "0 1 bomb"},
        {"a balloon dropped on the cell beside it", Field({"#####", "1.2..", "#####"}),
         "0 1 +right\n16 1 -right\n16 1 bomb\n20 1 +left"},
        {"a chain that bursts early", Field({"1.....", "#.####", ".2....", "######"}),
         "0 1 bomb\n0 1 +right\n16 1 -right\n16 1 +down\n160 1 bomb\n160 1 -down\n160 1 +up"},
        {"balloons on both sides", Field({"......", ".1.2..", "......"}),
         "0 1 bomb\n0 1 +right\n30 1 -right\n40 1 +up\n60 1 -up\n60 1 +right\n75 1 -right\n75 1 +down\n90 1 -down"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        PlayAgainstBot(c.Map, c.Script, 1, 600);
    }
}

TEST(PlayBot, DropsOnlyWithAWayOut)
{
    // Shut in with a box beside it: a balloon would have no way out, so none is dropped.
    const TPlayed shut = PlayAgainstBot(Field({"###", "#2B", "###", "1.."}), "", 1, 400);
    EXPECT_FALSE(Logged(shut, "balloon 2")) << shut.Log.front();
    // With a way out it bursts the box and lives.
    const TPlayed open = PlayAgainstBot(Field({"#..", "#2B", "###", "1.."}), "", 1, 400);
    EXPECT_TRUE(Logged(open, "balloon 2 1 1"));
    EXPECT_TRUE(Logged(open, "destroy 2 1"));
}

// Its way out counts the cell the other player's walk ends on: come to the box in mid-walk of
// the other player, the bot would be shut in by a balloon dropped where that walk ends.
TEST(PlayBot, CountsTheOthersNextCellInItsWayOut)
{
    // Boxes round (1, 1) make it the bot's goal rather than a cell in line with the other.
    const TMapDocument map = Field({"#B###", "1.B##", ".B###", ".2..."});
    const TPlayed played = PlayAgainstBot(map, "10 2 +left\n26 2 -left\n26 2 bomb\n27 2 +down\n60 2 -down", 0, 400);
    EXPECT_TRUE(Logged(played, "0 walk 1 1 1"));
    EXPECT_FALSE(Logged(played, "16 balloon 1 1 1"));
}

// Each decision draws the order it tries the directions in: toward a box up and to the left,
// whose cells beside it are as near one way as the other, some seeds set off up and some left.
TEST(PlayBot, NoDirectionIsFavouredOnATie)
{
    TMapDocument map = Field({"B..", "...", "..1"});
    map.SetPlayerStart(1, 14, 12);
    std::set<std::string> firstWalks;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        const TPlayed played = PlayAgainstBot(map, "", 0, 20, seed);
        const auto walk = std::find_if(played.Log.begin(), played.Log.end(), [](const std::string &line) {
            return line.find("walk 1") != std::string::npos;
        });
        ASSERT_NE(walk, played.Log.end()) << "seed " << seed;
        firstWalks.insert(walk->substr(walk->find("walk")));
    }
    EXPECT_EQ(firstWalks, (std::set<std::string>{"walk 1 2 1", "walk 1 1 2"}));
}

// Rounds in which, with one balloon, it spent it again and again on drops that only took room
// from a seat standing in a corner of maze, and never came close enough to catch it: a drop
// that only drives the other player off waits for a second balloon in hand.
TEST(PlayBot, SpendsNoOnlyBalloonOnDrivingAnIdleSeat)
{
    const TMapDocument map = Sample("maze");
    for (const std::uint64_t seed : {2, 90}) {
        const TPlayed played = PlayAgainstBot(map, "", 1, 10800, BalanceRoundSeeds(seed, 0).Bots[1], seed);
        ASSERT_TRUE(played.Round.End()) << "seed " << seed;
        EXPECT_EQ(played.Round.End()->Winner, 1) << "seed " << seed;
    }
}

// With nothing worth walking to it closes in on the other player by the walk there, not as the
// crow flies: two cells off across a wall, it once stood still for good.
TEST(PlayBot, ClosesInRoundAWall)
{
    const TPlayed played = PlayAgainstBot(Field({"1....", "####.", "2...."}), "", 0, 1200);
    ASSERT_TRUE(played.Round.End());
    EXPECT_EQ(played.Round.End()->Winner, 0);
}

// Two bots with nothing else to do come to blows. A house apart on an empty field, choosing in
// the same steps, each once walked to a cell against where the other stood, both moved, and
// neither ever came in line to drop.
TEST(PlayBot, TwoBotsWithNothingElseToDoComeToBlows)
{
    const TMapDocument map = Field({"1", "#", "2"});
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        TPlayRound round(map, 1);
        TPlayBot first(0, seed);
        TPlayBot second(1, seed + 100);
        std::array<int, 2> drops{};
        TRoundRunner(round, {&first, &second}).Run(600, {.Event = [&drops](int, const TPlayEvent &event) {
                                                       if (event.Kind == TPlayEventKind::Balloon)
                                                           ++drops[static_cast<std::size_t>(event.Player)];
                                                   }});
        EXPECT_GT(drops[0], 0) << "seed " << seed;
        EXPECT_GT(drops[1], 0) << "seed " << seed;
    }
}

// A bot first asked in the step after the other player dropped a balloon beside it in a
// corridor: the step of its first key, which is its answer to that drop.
int FirstAnswer(TBotLevel level, std::uint64_t seed)
{
    TPlayRound round(Field({"####", "12..", "####"}), 1);
    const TKeyChange drop{0, TPlayKey::Bomb, true};
    round.Step(std::span(&drop, 1));
    TPlayBot bot(1, seed, level);
    std::vector<TKeyChange> keys;
    while (keys.empty() && round.Steps() < FuseSteps) {
        bot.Decide(round, keys);
        if (keys.empty())
            round.Step({});
    }
    return round.Steps();
}

// Each level answers within its reaction time, drawn anew from the seed: a person's simple
// reaction for the skilled, a choice reaction for the novice, at once for the expert.
TEST(PlayBot, LevelsAnswerADropWithinTheirReactionTime)
{
    for (const TBotLevel level : AllBotLevels) {
        const TBotSkill skill = SkillOf(level);
        std::set<int> answers;
        for (std::uint64_t seed = 1; seed <= 24; ++seed)
            answers.insert(FirstAnswer(level, seed));
        SCOPED_TRACE(BotLevelName(level));
        // The drop was in step 0, so an answer in step N came N steps later.
        EXPECT_EQ(*answers.begin(), std::max(1, skill.ReactionMin));
        EXPECT_EQ(*answers.rbegin(), std::max(1, skill.ReactionMax));
    }
}

// The other player stands in the mouth of a pocket that holds a box. The planner does not walk in
// for the box: one balloon dropped where the other stands would shut it in. A bot that does not
// plan walks in.
TEST(PlayBot, ThePlannerKeepsOutOfAPocketTheOtherCanShut)
{
    const TMapDocument map = Field({"#####", "B.*..", "##.##"});
    for (const TBotLevel level : AllBotLevels) {
        std::set<bool> walkedIn;
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            TPlayRound round(map, 1);
            TPlayBot bot(0, seed, level);
            bool in = false;
            TRoundRunner(round, {&bot})
                .Run(120, {.Event = [&in](int, const TPlayEvent &event) {
                         in = in || (event.Kind == TPlayEventKind::Walk && event.Cell == TPlayCell{1, 1});
                     }});
            walkedIn.insert(in);
        }
        EXPECT_EQ(walkedIn, std::set<bool>{SkillOf(level).PlansEscapes ? false : true}) << BotLevelName(level);
    }
}

// Each level plays the same round again from the same seeds, and the levels play it apart.
TEST(PlayBot, SameSeedsPlayTheSameRoundAtEachLevel)
{
    const TMapDocument map = Sample("duel");
    const TRoundSeeds seeds = BalanceRoundSeeds(9, 0);
    std::set<TCellCounts> wheres; // where the players stood, step by step
    for (const TBotLevel level : AllBotLevels) {
        SCOPED_TRACE(BotLevelName(level));
        TRoundHeat first;
        TRoundHeat second;
        const TBalanceRound a = PlayBalanceRound(map, seeds, 3000, first, level);
        const TBalanceRound b = PlayBalanceRound(map, seeds, 3000, second, level);
        EXPECT_EQ(a.Steps, b.Steps);
        EXPECT_EQ(a.ItemsPicked, b.ItemsPicked);
        EXPECT_EQ(first.Time, second.Time);
        EXPECT_EQ(first.Traps, second.Traps);
        EXPECT_GT(a.ItemsPicked + a.SelfTraps, 0);
        wheres.insert(first.Time);
    }
    EXPECT_EQ(wheres.size(), AllBotLevels.size());
}

// A seat that never presses a key is found, trapped and popped on every sample, from either start.
TEST(PlayBot, BeatsAnIdleSeatOnEverySample)
{
    for (const char *name : {"arena", "duel", "maze", "town"})
        for (int seat = 0; seat < 2; ++seat) {
            const TMapDocument map = Sample(name);
            const TPlayed played = PlayAgainstBot(map, "", seat, 10800);
            ASSERT_TRUE(played.Round.End()) << name << " seat " << seat + 1;
            EXPECT_EQ(played.Round.End()->Winner, seat) << name << " seat " << seat + 1;
        }
}

// The expert against a novice on duel, in either seat: it wins every round of a handful, the
// novice's late reactions and misjudged fuses against its plans.
TEST(PlayBot, TheExpertBeatsANovice)
{
    const TMapDocument map = Sample("duel");
    for (int seat = 0; seat < 2; ++seat)
        for (int index = 0; index < 3; ++index) {
            const TRoundSeeds seeds = BalanceRoundSeeds(1, index);
            TPlayRound round(map, seeds.Items);
            TPlayBot expert(seat, seeds.Bots[0], TBotLevel::Expert);
            TPlayBot novice(1 - seat, seeds.Bots[1], TBotLevel::Novice);
            TRoundRunner(round, {&expert, &novice}).Run(10800);
            ASSERT_TRUE(round.End()) << "seat " << seat + 1 << " round " << index;
            EXPECT_EQ(round.End()->Winner, seat) << "seat " << seat + 1 << " round " << index;
        }
}
} // namespace
