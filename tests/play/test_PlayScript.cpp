// The input script: what it reads, what it refuses and where, and how a run feeds it.
#include "PlayTestSupport.h"

#include <gtest/gtest.h>

using namespace playtest;

namespace
{
// Wraps the text in a stream so each test can give its script inline; a refusal comes out of
// ReadPlayScript as an EPlayScriptError, which the refusal test catches.
std::vector<TScriptLine> Read(const std::string &text)
{
    std::istringstream in(text);
    return ReadPlayScript(in);
}

// Player 1 in the text becomes index 0 and player 2 becomes index 1. A leading '+' is a press and
// '-' a release, while "bomb" takes no sign and reads as a press. Leading spaces, a tab between
// fields, trailing spaces, blank lines and indented '#' lines are all accepted. The last line is
// read even though no newline ends it.
TEST(PlayScript, ReadsEveryKeyAndSkipsBlankAndCommentLines)
{
    const std::vector<TScriptLine> expected = {
        {0, {0, TPlayKey::Up, true}},    {0, {1, TPlayKey::Down, true}},   {3, {0, TPlayKey::Left, true}},
        {3, {1, TPlayKey::Right, true}}, {4, {0, TPlayKey::Up, false}},    {4, {1, TPlayKey::Down, false}},
        {9, {0, TPlayKey::Left, false}}, {9, {1, TPlayKey::Right, false}}, {12, {1, TPlayKey::Bomb, true}},
    };
    EXPECT_EQ(Read("# opening\n0 1 +up\n0 2 +down\n\n3 1 +left\n  3\t2 +right  \n   # walks\n4 1 -up\n4 2 -down\n"
                   "9 1 -left\n9 2 -right\n12 2 bomb"),
              expected);
}

// The comments that name the map come back as written, a line break in the name made
// harmless; a script with only one of them, or none, names no map.
TEST(PlayScript, NamesItsMapInCommentsReadBack)
{
    // The name holds a line break. When written it becomes '?', so the comment stays on one line,
    // and reading it back gives the '?' form rather than the name as given.
    const TScriptMap map{"two\nlines.Map", std::string(64, 'a')};
    std::ostringstream out;
    WriteScriptMap(out, map);
    out << "0 1 bomb\n";
    EXPECT_EQ(out.str(), "# map: two?lines.Map\n# map sha256: " + std::string(64, 'a') + "\n0 1 bomb\n");
    std::istringstream in(out.str());
    const TKeyScript script = ReadKeyScript(in);
    EXPECT_EQ(script.Map, (TScriptMap{"two?lines.Map", map.Sha256}));
    EXPECT_EQ(script.Lines, (std::vector<TScriptLine>{{0, {0, TPlayKey::Bomb, true}}}));

    // The first case ends its lines with "\r\n" and still gives the name and hash without the
    // carriage returns.
    const struct
    {
        const char *Text;
        std::optional<TScriptMap> Map;
    } cases[] = {
        {"# map: a.Map\r\n# map sha256: 12ab\r\n0 1 bomb\r\n", TScriptMap{"a.Map", "12ab"}},
        {"# map: a.Map\n0 1 bomb\n", std::nullopt},
        {"# map sha256: 12ab\n", std::nullopt},
        {"0 1 bomb\n", std::nullopt},
    };
    for (const auto &c : cases) {
        std::istringstream text(c.Text);
        EXPECT_EQ(ReadKeyScript(text).Map, c.Map) << c.Text;
    }
}

TEST(PlayScript, RefusesABadLineByItsNumber)
{
    const struct
    {
        std::string Text;
        int Line;
        const char *Message;
    } cases[] = {
        {"0 1 +up\n# " + std::string(MaxScriptLineLength, 'x') + "\n", 2, "the line is longer than 4096 bytes"},
        {std::string(3 * MaxScriptLineLength, '\0'), 1, "the line is longer than 4096 bytes"}, // as /dev/zero reads
        {"0 1 +up\n0 1\n", 2, "expected STEP P KEY"},
        {"0 1 +up extra\n", 1, "expected STEP P KEY"},
        {"# one\n\n-1 1 +up\n", 3, "step '-1' is not a whole number from 0"},
        {"x 1 +up\n", 1, "step 'x' is not a whole number from 0"},
        {"99999999999 1 +up\n", 1, "step '99999999999' is not a whole number from 0"},
        {"0 0 +up\n", 1, "player '0' is not 1 or 2"},
        {"0 3 bomb\n", 1, "player '3' is not 1 or 2"},
        {"0 1 up\n", 1, "unknown key 'up'"},
        {"0 1 -bomb\n", 1, "unknown key '-bomb'"},
        {"5 1 +up\n5 2 +up\n4 1 -up\n", 3, "step 4 comes before the step of the line above"},
    };
    for (const auto &c : cases) {
        // Read must throw here; getting past it means the bad text was accepted.
        try {
            Read(c.Text);
            ADD_FAILURE() << "read: " << c.Text;
        } catch (const EPlayScriptError &error) {
            EXPECT_EQ(error.Line(), c.Line) << c.Text;
            EXPECT_EQ(std::string(error.what()), c.Message) << c.Text;
        }
    }
}

// The script is written as "STEP P KEY" lines with players counted from 1, in the order given, and
// reading it back must give the same list. Step 10800 checks that a multi-digit step survives the
// round trip.
TEST(PlayScript, WritesEveryKeyAsItIsReadBack)
{
    const std::vector<TScriptLine> script = {
        {0, {0, TPlayKey::Up, true}},       {0, {1, TPlayKey::Down, true}},   {3, {0, TPlayKey::Left, true}},
        {3, {1, TPlayKey::Right, true}},    {4, {0, TPlayKey::Up, false}},    {4, {1, TPlayKey::Down, false}},
        {9, {0, TPlayKey::Left, false}},    {9, {1, TPlayKey::Right, false}}, {12, {1, TPlayKey::Bomb, true}},
        {10800, {0, TPlayKey::Bomb, true}},
    };
    std::ostringstream out;
    WritePlayScript(out, script);
    // Only the opening is pinned here; the rest is checked by reading the text back.
    EXPECT_TRUE(out.str().starts_with("0 1 +up\n0 2 +down\n3 1 +left\n")) << out.str();
    EXPECT_EQ(Read(out.str()), script);
}

// A balloon key going up is not written, because the reader refuses "-bomb" and the written script
// would not read back. The same step's other release is still written.
TEST(PlayScript, LeavesOutTheBalloonKeyGoingUp)
{
    const std::vector<TScriptLine> script = {
        {2, {0, TPlayKey::Bomb, true}}, {3, {0, TPlayKey::Bomb, false}}, {3, {1, TPlayKey::Right, false}}};
    std::ostringstream out;
    WritePlayScript(out, script);
    EXPECT_EQ(out.str(), "2 1 bomb\n3 2 -right\n");
}

// The step limit counts steps from 0. With a limit of 10, steps 0 to 9 run, so the line at step 10
// is never fed. The second run stops when the round ends at step 400, which makes 401 steps, so
// its line at step 500 is never reached.
TEST(PlayScript, RunStopsAtTheStepLimitOrTheEnd)
{
    const TMapDocument corner = Field({"1.2"});
    // A line past the limit is never fed; the round is left as the limit finds it.
    const TPlayed cut = Play(corner, "0 1 bomb\n10 1 +right", 10);
    EXPECT_EQ(cut.Log, (TLog{"0 balloon 1 0 0"}));
    EXPECT_EQ(cut.Round.Steps(), 10);
    EXPECT_FALSE(cut.Round.Players()[0].Walking());

    const TPlayed ended = Play(corner, "0 1 bomb\n500 2 +left", 36000);
    EXPECT_EQ(ended.Round.Steps(), 401);
    EXPECT_EQ(ended.Log.back(), "400 end winner 2");
}
} // namespace
