// mapctl balance: bot-against-bot rounds on each map, judged by what it prints, the picture it
// writes and its exit status.
#include "../map/MapTestSupport.h"
#include "MapFile.h"
#include "MapctlProcess.h"
#include "SampleFiles.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

using namespace maptest;
using namespace Qt::Literals::StringLiterals;
namespace fs = std::filesystem;

namespace
{
// Town is a single example map, while Lopsided ends in a slash so that map file names can be
// appended to it.
const QString Town = QStringLiteral(EXAMPLES_DIR "/town.Map");
const QString Lopsided = QStringLiteral(EXAMPLES_DIR "/lopsided/");

// A line that is not a JSON object gives an empty object, so every later lookup is undefined and
// its check fails instead of crashing.
QJsonObject JsonLine(const QByteArray &line)
{
    return QJsonDocument::fromJson(line).object();
}

// The same rounds on one thread and on two: every figure equal, and the counts add up.
TEST(MapctlBalance, FiguresAddUpAndDoNotDependOnTheJobs)
{
    TTempDir dir;
    // With --json, balance prints one JSON line per map, in the order the maps were given, so two
    // maps give two lines.
    const QStringList common = {"balance", Duel, Town, "--rounds", "8", "--cap", "2400", "--seed", "5", "--json"};
    const TMapctlRun one = Mapctl(dir.Path(), common + QStringList{"--jobs", "1"});
    const TMapctlRun two = Mapctl(dir.Path(), common + QStringList{"--jobs", "2"});
    ASSERT_EQ(one.Status, 0) << one.Err;
    ASSERT_EQ(two.Status, 0) << two.Err;
    // Standard output must be identical whether one or two jobs run the rounds.
    EXPECT_EQ(one.Out, two.Out);
    EXPECT_TRUE(one.Err.empty()) << one.Err; // no progress line when standard error is no terminal
    const QList<QByteArray> lines = one.Out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    for (const QByteArray &line : lines) {
        const QJsonObject report = JsonLine(line);
        EXPECT_EQ(report[u"rounds"].toInt(), 8);
        const QJsonArray wins = report[u"wins"].toArray();
        // Each of the 8 rounds ends in exactly one of: a win for player 1, a win for player 2, a
        // draw or a timeout.
        EXPECT_EQ(wins[0].toInt() + wins[1].toInt() + report[u"draws"].toInt() + report[u"timeouts"].toInt(), 8);
        // A missing p_value defaults to -1, which fails the range check.
        const double p = report[u"p_value"].toDouble(-1);
        EXPECT_TRUE(p >= 0 && p <= 1) << p;
        EXPECT_TRUE(QStringList({"fair", "unfair", "undecided"}).contains(report[u"verdict"].toString()));
        // favoured is null exactly when the verdict is not unfair.
        EXPECT_EQ(report[u"favoured"].isNull(), report[u"verdict"].toString() != u"unfair");
        // No margin is given, so the report carries 0.05, which the text report prints as 55/45.
        EXPECT_EQ(report[u"margin"].toDouble(), 0.05);
        EXPECT_EQ(report[u"seed"].toInteger(), 5);
        EXPECT_GT(report[u"mean_seconds"].toDouble(), 0);
        EXPECT_LE(report[u"median_seconds"].toDouble(), 40.0);
        EXPECT_EQ(report[u"win_intervals"].toArray().size(), 2);
        EXPECT_EQ(report[u"starts"].toArray().size(), 2);
        // One object a level, with the keys of the whole and its level's name; the levels'
        // rounds add up to the whole's.
        const QJsonArray levels = report[u"levels"].toArray();
        ASSERT_EQ(levels.size(), 3);
        // The expected keys are the report's without map and levels, plus level, sorted because Qt
        // returns an object's keys in sorted order.
        QStringList keys = report.keys();
        keys.removeOne(u"map"_s);
        keys.removeOne(u"levels"_s);
        keys.append(u"level"_s);
        keys.sort();
        int rounds = 0;
        for (int level = 0; level < 3; ++level) {
            const QJsonObject object = levels[level].toObject();
            EXPECT_EQ(object[u"level"].toString(), QStringList({"novice", "skilled", "expert"})[level]);
            EXPECT_EQ(object.keys(), keys);
            rounds += object[u"rounds"].toInt();
        }
        EXPECT_EQ(rounds, 8);
    }
    // Duel was given first, so the first line reports the file duel.Map.
    EXPECT_TRUE(JsonLine(lines[0])[u"map"].toString().endsWith(u"duel.Map"));
}

TEST(MapctlBalance, TextEndsWithTheVerdictAndTheHeatmapShowsTraps)
{
    TTempDir dir;
    const TMapctlRun run =
        Mapctl(dir.Path(), {"balance", Duel, "--rounds", "6", "--cap", "2400", "--heatmap", "h.png"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::string text = run.Out.toStdString();
    for (const char *row : {"rounds", "player 1 wins", "player 2 wins", "draws", "timeouts", "starts differ",
                            "round length", "pace", "items per round", "player 1's start", "player 2's start", "novice",
                            "skilled", "expert", "margin           55/45"})
        EXPECT_NE(text.find(row), std::string::npos) << row;
    // Searching back from the second-to-last character skips the trailing newline, so last is the
    // final line of the report.
    const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
    EXPECT_TRUE(last.starts_with("  fair: ") || last.starts_with("  unfair: ") || last.starts_with("  undecided: "))
        << last;

    // The same map, drawn without heat but with the players, is the reference for the field part
    // of the heatmap.
    ASSERT_EQ(Mapctl(dir.Path(), {"render", Duel, "plain.png", "--players"}).Status, 0);
    const QImage heat(QString::fromStdString((dir / "h.png").string()));
    const QImage plain(QString::fromStdString((dir / "plain.png").string()));
    // The heatmap is 748 × 520: the 600 × 520 field, with a legend strip 148 pixels wide to its
    // right.
    ASSERT_EQ(heat.size(), QSize(748, 520));
    // Both pictures are converted to RGB32 so the comparison is between pixel values, not storage
    // formats.
    const QImage heatField = heat.copy(0, 0, 600, 520).convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(heatField, plain.convertToFormat(QImage::Format_RGB32)); // some cell is washed in heat
    // Beside the field, the legend: its text and each step's colours on its face.
    const QImage legend = heat.copy(600, 0, 148, 330).convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < legend.height(); ++y)
        for (int x = 0; x < legend.width(); ++x)
            colours.insert(legend.pixel(x, y));
    // More than 8 distinct colours in the legend area shows that the steps are drawn with their
    // colours, not left blank.
    EXPECT_GT(colours.size(), 8);
}

TEST(MapctlBalance, MistakesAndBadMapsExitAsTheOtherCommands)
{
    TTempDir dir;
    TMapDocument outside;
    // FPlayers[0] is the start that messages call player 1.
    outside.FPlayers[0] = {600, 40};
    WriteBytes(dir / "out.map", BuildMapFile(outside).Bytes);
    // Maps no round can judge, in lint's words, and before the first round of any map.
    const auto edit = [&](const char *name, const QStringList &operations) {
        ASSERT_EQ(Mapctl(dir.Path(), QStringList{"edit", name, "clear"} + operations).Status, 0) << name;
    };
    edit("same.map", {"player", "1", "3", "3", "player", "2", "3", "3"});
    // Applying building 2 at cell 6, 6 puts an object under player 2's start.
    edit("house.map", {"player", "1", "0", "0", "player", "2", "6", "6", "apply", "6", "6", "1", "2"});
    // A rectangle of building 1 down column 7, rows 0 to 12, stands between the starts in columns
    // 0 and 10.
    edit("apart.map", {"player", "1", "0", "0", "player", "2", "10", "6", "rect", "7", "0", "7", "12", "1", "1"});
    const struct
    {
        QStringList Args;
        std::string Message;
    } files[] = {
        {{Duel, "out.map"}, "out.map: player 1 starts outside the field\n"},
        {{"gone.map"}, "Cannot open file " + (dir / "gone.map").string() + "\n"},
        {{Duel, "same.map"}, "same.map: cell 3 3: both players start on this cell\n"},
        {{"house.map"}, "house.map: cell 6 6: player 2 starts on an object (index 2)\n"},
        {{"apart.map", Duel},
         "apart.map: cell 0 0: the players cannot reach each other through empty or destructible cells\n"},
    };
    // Bad maps exit with 1 and print nothing on standard output, even when a good map is named
    // before them; the message names the map as it was given, while a missing file is named by its
    // absolute path.
    for (const auto &c : files) {
        const TMapctlRun run = Mapctl(dir.Path(), QStringList{"balance", "--rounds", "2", "--cap", "60"} + c.Args);
        EXPECT_EQ(run.Status, 1) << c.Message;
        EXPECT_EQ(run.Err, c.Message);
        EXPECT_TRUE(run.Out.isEmpty()) << c.Message;
    }
    const struct
    {
        QStringList Args;
        std::string Mistake;
    } usage[] = {
        {{Duel, "--rounds", "0"}, "balance: --rounds must be a whole number from 1 to 1000000, not '0'"},
        {{Duel, "--jobs", "two"}, "balance: --jobs must be a whole number from 1 to 256, not 'two'"},
        {{Duel, "--cap"}, "balance: --cap needs a value"},
        {{Duel, "--seed", "-1"}, "balance: --seed must be a whole number from 0 to 18446744073709551615, not '-1'"},
        {{Duel, Town, "--heatmap", "h.png"}, "balance: --heatmap takes one FILE"},
        {{Duel, "--quick"}, "balance: unknown option '--quick'"},
        {{}, "balance takes FILE..."},
    };
    // Every option mistake exits with 2 and reports through the same usage message as the other
    // commands, prefixed with "balance".
    for (const auto &c : usage) {
        const TMapctlRun run = Mapctl(dir.Path(), QStringList{"balance"} + c.Args);
        EXPECT_EQ(run.Status, 2) << c.Mistake;
        EXPECT_EQ(run.Err, UsageMessage("balance", c.Mistake));
        EXPECT_TRUE(run.Out.isEmpty()) << c.Mistake;
    }
}
// The cheapest of the maps built to be unfair: a start in a one-cell pocket whose mouth is the
// other start. Without --rounds the first batch decides, naming the start on the mouth in both
// seatings; the seed given is the seed in the report.
TEST(MapctlBalance, APocketsMouthWinsInBothSeatingsAtTheFirstLook)
{
    TTempDir dir;
    // In map a the start on the mouth is player 1, in map b it is player 2.
    for (const auto &[map, favoured] : {std::pair{"pocket-mouth-a.Map", 1}, std::pair{"pocket-mouth-b.Map", 2}}) {
        const TMapctlRun run = Mapctl(dir.Path(), {"balance", Lopsided + map, "--seed", "11", "--json"});
        ASSERT_EQ(run.Status, 0) << run.Err;
        const QJsonObject report = JsonLine(run.Out);
        EXPECT_EQ(report[u"verdict"].toString(), u"unfair") << map;
        EXPECT_EQ(report[u"favoured"].toInt(), favoured) << map;
        // No --rounds is given, so 300 rounds, the first batch, reach the verdict.
        EXPECT_EQ(report[u"rounds"].toInt(), 300) << map;
        EXPECT_EQ(report[u"seed"].toInteger(), 11);
        EXPECT_NEAR(report[u"confidence"].toDouble(), 0.99, 1e-12);
    }
}

TEST(MapctlBalance, TheSeedsHelpSaysWhereRoundsComeFrom)
{
    TTempDir dir;
    const TMapctlRun run = Mapctl(dir.Path(), {"balance", "--help"});
    ASSERT_EQ(run.Status, 0);
    // The help must say that round i's items and bots are derived from the seed S plus i.
    EXPECT_TRUE(run.Out.contains("round i's items and bots come from S + i")) << run.Out.toStdString();
}
} // namespace
