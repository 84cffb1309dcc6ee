// mapctl play: a replay of the play-test in the terminal, judged by what it prints and its
// exit status.
#include "../map/MapTestSupport.h"
#include "MapFile.h"
#include "MapctlProcess.h"
#include "SampleFiles.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace maptest;
namespace fs = std::filesystem;

namespace
{
// Of examples/duel.Map's 2356-byte image: `mapctl dump examples/duel.Map --raw | sha256sum`.
const std::string DuelSha256 = "97b2b0b3ff2873d819e2dec1bb5588e5907d42c9680db65fcd3493744e3f764c";

// std::ofstream truncates an existing file, so each call replaces the file's text.
void WriteText(const fs::path &path, const std::string &text)
{
    std::ofstream(path) << text;
}

std::string ReadText(const fs::path &path)
{
    // Read as raw bytes, so the comparison with mapctl's output is byte for byte, with no newline
    // translation.
    const Bytes bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Player one on (0, 0), player two on (2, 0), a box to destroy on (0, 2).
void SaveCorner(const fs::path &path)
{
    TMapDocument document;
    document.SetPlayerStart(0, 0, 0);
    document.SetPlayerStart(1, 2, 0);
    document.PlaceBox(0, 2, 2);
    // Saved as a map file, so mapctl reads the map through the same format as any other map.
    WriteBytes(path, BuildMapFile(document).Bytes);
}

TEST(MapctlPlay, PrintsTheRoundsEventsStepByStep)
{
    TTempDir dir;
    // The golden run, seed 3 with the golden script, must print exactly the stored log and nothing
    // on standard error.
    const TMapctlRun golden = Mapctl(dir.Path(), {"play", Duel, "--seed", "3", "--input", GoldenScript});
    EXPECT_EQ(golden.Status, 0) << golden.Err;
    EXPECT_EQ(golden.Out.toStdString(), ReadText(PLAY_TEST_DATA "/duel-round.log"));
    EXPECT_TRUE(golden.Err.empty());

    // The default seed draws nothing from the first box; --steps cuts the run short, and says so.
    const TMapctlRun cut = Mapctl(dir.Path(), {"play", Duel, "--input", GoldenScript, "--steps", "250"});
    EXPECT_EQ(cut.Status, 0) << cut.Err;
    // A run cut short still exits with 0, but it says on standard error that the round had not
    // ended.
    EXPECT_EQ(cut.Err, Duel.toStdString() + ": the round did not end within 250 steps\n");
    // Each line gives the step first and then the event. The list ends with the step 247 event,
    // the last one before the 250-step cut.
    EXPECT_EQ(cut.Out.toStdString(), "0 walk 1 1 0\n5 walk 2 13 12\n16 walk 1 1 1\n21 walk 2 13 11\n"
                                     "32 balloon 1 1 1\n32 walk 1 1 0\n37 balloon 2 13 11\n37 walk 2 13 12\n"
                                     "48 walk 1 0 0\n53 walk 2 14 12\n212 burst 1 1\n212 destroy 2 1\n"
                                     "217 burst 13 11\n217 destroy 12 11\n242 walk 1 1 0\n247 walk 2 13 12\n");
}

TEST(MapctlPlay, ReadsTheScriptFromStandardInputAndStopsAtTheEnd)
{
    TTempDir dir;
    SaveCorner(dir / "c.map");
    // QProcess is driven directly because the script must be written to mapctl's standard input,
    // which "-" names.
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(dir.Path().string()));
    process.start(QStringLiteral(MAPCTL_PATH), {"play", "c.map", "--input", "-"});
    process.write("0 1 bomb\n500 2 +left\n");
    // Closing the channel gives mapctl the end of input, which ends the script.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    // Player 1's balloon, dropped at step 0, bursts at 180 and traps player 1, and the round ends
    // at 400. The line "500 2 +left" lies past that end, so it never acts.
    EXPECT_EQ(process.readAllStandardOutput().toStdString(),
              "0 balloon 1 0 0\n180 burst 0 0\n180 trap 1 0 0\n360 pop 1\n400 out 1\n400 end winner 2\n");
    EXPECT_EQ(process.readAllStandardError().toStdString(), "");
}

// Every key change of a round with bots in both seats, written out, replays the same round
// with no bot; a bot in one seat leaves the script the other seat.
TEST(MapctlPlay, BotsKeysReplayTheSameRound)
{
    TTempDir dir;
    // Both seats are played by bots, and --keys writes each key change they make to k.txt.
    const TMapctlRun bots =
        Mapctl(dir.Path(), {"play", Duel, "--seed", "2", "--bot", "1", "--bot", "2", "--keys", "k.txt"});
    EXPECT_EQ(bots.Status, 0) << bots.Err;
    EXPECT_TRUE(bots.Out.contains("end winner")) << bots.Out.toStdString();
    // Replayed with the same seed and k.txt as the only input and no bot, the round must print
    // exactly the same output.
    const TMapctlRun replay = Mapctl(dir.Path(), {"play", Duel, "--seed", "2", "--input", "k.txt"});
    EXPECT_EQ(replay.Status, 0) << replay.Err;
    EXPECT_EQ(replay.Out.toStdString(), bots.Out.toStdString());

    WriteText(dir / "p2.txt", "0 2 +up\n0 1 +up\n"); // up from its corner: a key the bot never presses
    const TMapctlRun half =
        Mapctl(dir.Path(), {"play", Duel, "--bot", "1", "--input", "p2.txt", "--keys", "h.txt", "--steps", "100"});
    EXPECT_EQ(half.Status, 0) << half.Err;
    const std::string keys = ReadText(dir / "h.txt");
    // The keys file opens with two comment lines, the map's name and the SHA-256 of its image, and
    // then the scripted line for seat 2.
    EXPECT_TRUE(keys.starts_with("# map: duel.Map\n# map sha256: " + DuelSha256 + "\n0 2 +up\n")) << keys;
    EXPECT_EQ(keys.find("0 1 +up"), std::string::npos) << keys;
    // Keys pressed by the bot in seat 1 are still recorded, in the form " 1 +".
    EXPECT_NE(keys.find(" 1 +"), std::string::npos) << keys;
}

// A script names the map it was played on; on another map it is refused unless forced, and a
// copy of the same map under another name is the same map.
TEST(MapctlPlay, ScriptOfAnotherMapIsPlayedOnlyWhenForced)
{
    TTempDir dir;
    // ASSERT stops the test here, since everything after it needs k.txt.
    ASSERT_EQ(
        Mapctl(dir.Path(), {"play", Duel, "--bot", "1", "--bot", "2", "--steps", "300", "--keys", "k.txt"}).Status, 0);
    // The copy has the same bytes under another name, so its hash matches the script's and no
    // "another map" warning is given.
    fs::copy_file(Duel.toStdString(), dir / "copy.map");
    SaveCorner(dir / "c.map");
    const TMapctlRun same = Mapctl(dir.Path(), {"play", "copy.map", "--input", "k.txt", "--steps", "300"});
    EXPECT_EQ(same.Status, 0) << same.Err;
    EXPECT_EQ(same.Err.find("another map"), std::string::npos) << same.Err;

    // The text stops before c.map's own hash, whose value is not fixed in this test.
    const std::string warning =
        "the input script was played on another map, duel.Map (SHA-256 " + DuelSha256 + "), not on c.map (SHA-256 ";
    const TMapctlRun refused = Mapctl(dir.Path(), {"play", "c.map", "--input", "k.txt"});
    // Without --force the mismatch gives status 1, and nothing is played.
    EXPECT_EQ(refused.Status, 1);
    EXPECT_TRUE(refused.Err.starts_with("play: " + warning)) << refused.Err;
    EXPECT_TRUE(refused.Err.ends_with("; --force plays it all the same\n")) << refused.Err;
    EXPECT_TRUE(refused.Out.isEmpty()) << "nothing played";

    const TMapctlRun forced = Mapctl(dir.Path(), {"play", "c.map", "--input", "k.txt", "--force"});
    EXPECT_EQ(forced.Status, 0) << forced.Err;
    // With --force the same text comes as "warning:" and the round is played.
    EXPECT_TRUE(forced.Err.starts_with("play: warning: " + warning)) << forced.Err;
    EXPECT_FALSE(forced.Out.isEmpty());
}

TEST(MapctlPlay, MapThatCannotBePlayedIsAnError)
{
    TTempDir dir;
    TMapDocument outside;
    // Player index 1, reported as player 2, is given a start that the message below calls outside
    // the field.
    outside.FPlayers[1] = {600, 40};
    WriteBytes(dir / "out.map", BuildMapFile(outside).Bytes);
    // The 40 pattern bytes are not a map, and the only report is "error".
    WriteBytes(dir / "bad.map", Pattern(40));
    const struct
    {
        const char *File;
        std::string Err;
    } cases[] = {
        {"out.map", "out.map: player 2 starts outside the field\n"},
        {"bad.map", "error\n"},
        {"gone.map", "Cannot open file " + (dir / "gone.map").string() + "\n"},
    };
    for (const auto &c : cases) {
        const TMapctlRun run = Mapctl(dir.Path(), {"play", c.File});
        // Each case is a failure to run and exits with 1, unlike the usage mistakes below, which
        // exit with 2.
        EXPECT_EQ(run.Status, 1) << c.File;
        EXPECT_EQ(run.Err, c.Err) << c.File;
        EXPECT_TRUE(run.Out.isEmpty()) << c.File;
    }
}

TEST(MapctlPlay, UsageMistakesNameTheirArgumentOrScriptLine)
{
    TTempDir dir;
    SaveCorner(dir / "c.map");
    WriteText(dir / "keys.txt", "# warm-up\n0 1 +up\n3 1 jump\n");
    WriteText(dir / "back.txt", "5 1 +up\n4 1 -up\n");
    // "." is a folder and /dev/zero a device, so both are refused as input scripts. For --steps,
    // 2147483648 is one past the largest 32-bit int, so an overflowing number is refused like any
    // other value out of range.
    const struct
    {
        QStringList Args;
        std::string Mistake;
    } cases[] = {
        {{"c.map", "--input", "keys.txt"}, "play: keys.txt:3: unknown key 'jump'"},
        {{"c.map", "--input", "back.txt"}, "play: back.txt:2: step 4 comes before the step of the line above"},
        {{"c.map", "--input", "none.txt"}, "play: cannot read the input script none.txt"},
        {{"c.map", "--input"}, "play: --input needs a value"},
        {{"c.map", "--input", "."}, "play: the input script . is not a regular file"},
        {{"c.map", "--input", "/dev/zero"}, "play: the input script /dev/zero is not a regular file"},
        {{"c.map", "--steps", "-1"}, "play: --steps must be a whole number from 0 to 1000000000, not '-1'"},
        {{"c.map", "--steps", "ten"}, "play: --steps must be a whole number from 0 to 1000000000, not 'ten'"},
        {{"c.map", "--steps", "1000000001"},
         "play: --steps must be a whole number from 0 to 1000000000, not '1000000001'"},
        {{"c.map", "--steps", "2147483648"},
         "play: --steps must be a whole number from 0 to 1000000000, not '2147483648'"},
        {{"c.map", "--seed", "-3"}, "play: --seed must be a whole number from 0 to 18446744073709551615, not '-3'"},
        {{"c.map", "--fast"}, "play: unknown option '--fast'"},
        {{"c.map", "--bot", "3"}, "play: --bot must be a whole number from 1 to 2, not '3'"},
        {{"c.map", "--level", "3", "novice"}, "play: --level P must be a whole number from 1 to 2, not '3'"},
        {{"c.map", "--level", "1", "wizard"}, "play: --level must be novice, skilled or expert, not 'wizard'"},
        {{"c.map", "--keys"}, "play: --keys needs a value"},
        {{}, "play takes FILE"},
        {{"c.map", "d.map"}, "play takes FILE"},
    };
    for (const auto &c : cases) {
        const TMapctlRun run = Mapctl(dir.Path(), QStringList{"play"} + c.Args);
        EXPECT_EQ(run.Status, 2) << c.Mistake;
        // The whole of standard error must equal the text UsageMessage builds from the command and
        // the mistake.
        EXPECT_EQ(run.Err, UsageMessage("play", c.Mistake));
        EXPECT_TRUE(run.Out.isEmpty()) << c.Mistake;
    }
}
} // namespace
