// The round runner and its seats: each seat's keys reach the step they are pressed for, in the
// seats' order, and a round played from any seats replays from its keys alone.
#include "PlayTestSupport.h"
#include "TKeyboardSeat.h"
#include "TPlayBot.h"
#include "TRoundRunner.h"
#include "TScriptSeat.h"

#include <gtest/gtest.h>

using namespace playtest;

namespace
{
using TStepKeys = std::vector<std::pair<int, std::vector<TKeyChange>>>;

// Runs `steps` steps and returns the key changes of each step that had any.
TStepKeys KeysOf(TRoundRunner &runner, int steps, TPlayRound &round)
{
    TStepKeys keys;
    const int until = round.Steps() + steps;
    runner.Run(until, {.Keys = [&keys](int step, std::span<const TKeyChange> changes) {
                   if (!changes.empty())
                       keys.emplace_back(step, std::vector(changes.begin(), changes.end()));
               }});
    return keys;
}

// A script's lines go in at their steps, the keyboard's fed keys in the next step run and only
// there, and the seats' keys of one step come in the order the seats were given.
TEST(RoundRunner, SeatsPressTheirKeysInTheirStepInOrder)
{
    TPlayRound round(Field({"1....", ".....", "....2"}), 1);
    std::istringstream in("0 1 +right\n3 2 bomb\n");
    const std::vector<TScriptLine> script = ReadPlayScript(in);
    TScriptSeat scripted(script);
    TKeyboardSeat keyboard;
    TRoundRunner runner(round, {&keyboard, &scripted});
    keyboard.Feed({1, TPlayKey::Up, true});
    const TKeyChange right{0, TPlayKey::Right, true};
    const TKeyChange up{1, TPlayKey::Up, true};
    const TKeyChange bomb{1, TPlayKey::Bomb, true};
    EXPECT_EQ(KeysOf(runner, 2, round), (TStepKeys{{0, {up, right}}}));
    keyboard.Feed({0, TPlayKey::Right, false});
    keyboard.Feed({1, TPlayKey::Up, false});
    keyboard.Clear();
    keyboard.Feed({0, TPlayKey::Down, true});
    const TKeyChange down{0, TPlayKey::Down, true};
    EXPECT_EQ(KeysOf(runner, 3, round), (TStepKeys{{2, {down}}, {3, {bomb}}}));
}

// Bots in both seats, then a bot against a script: each round, replayed from the keys its
// seats pressed, gives the same events; once the round is over the runner runs no step.
TEST(RoundRunner, ARoundFromAnySeatsReplaysFromItsKeys)
{
    const TMapDocument map = Field({"1.B..", ".#.#.", "..B.2"});
    std::istringstream in("0 2 +left\n40 2 -left\n40 2 bomb\n");
    const std::vector<TScriptLine> other = ReadPlayScript(in);
    for (const bool bothBots : {true, false}) {
        SCOPED_TRACE(bothBots ? "two bots" : "a bot and a script");
        TPlayRound round(map, 3);
        TPlayBot first(0, 11, TBotLevel::Novice);
        TPlayBot second(1, 12, TBotLevel::Skilled);
        TScriptSeat scripted(other);
        std::vector<TSeat *> seats{&first};
        seats.push_back(bothBots ? static_cast<TSeat *>(&second) : &scripted);
        std::vector<TScriptLine> keys;
        std::vector<std::string> log;
        TRoundRunner(round, seats)
            .Run(6000,
                 {.Keys =
                      [&keys](int step, std::span<const TKeyChange> changes) {
                          for (const TKeyChange &change : changes)
                              keys.push_back({step, change});
                      },
                  .Event = [&log](int step, const TPlayEvent &event) { log.push_back(PlayEventLine(step, event)); }});
        ASSERT_TRUE(round.End());
        const int steps = round.Steps();
        TRoundRunner(round, seats).Step();
        EXPECT_EQ(round.Steps(), steps);

        TPlayRound replay(map, 3);
        std::vector<std::string> replayed;
        PlayScript(replay, keys, 6000,
                   [&replayed](int step, const TPlayEvent &event) { replayed.push_back(PlayEventLine(step, event)); });
        EXPECT_EQ(replayed, log);
    }
}
} // namespace
