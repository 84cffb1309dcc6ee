// mapctl as a designer's workbench: lint, the edit operations that build fair maps, and the
// grid dump that makes map files readable in diffs.

#include "../map/MapTestSupport.h"
#include "MapFile.h"
#include "MapGridText.h"
#include "MapTransforms.h"
#include "MapctlProcess.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace maptest;
namespace fs = std::filesystem;

namespace
{
void Save(const fs::path &path, const TMapDocument &document)
{
    WriteBytes(path, BuildMapFile(document).Bytes);
}

// LoadMapFile's return value is not looked at.
TMapDocument Loaded(const fs::path &path)
{
    TMapDocument document;
    LoadMapFile(path, document);
    return document;
}

// The starts sit at cells 0 0 and 14 12, opposite corners of the 15 by 13 grid. Point symmetry
// holds, but left-right and top-bottom do not, as lint reports.
TMapDocument Corners()
{
    TMapDocument document;
    document.SetPlayerStart(0, 0, 0);
    document.SetPlayerStart(1, 14, 12);
    return document;
}

TEST(MapctlLint, OneLinePerProblemAndTheSymmetryOfEachMap)
{
    TTempDir dir;
    Save(dir / "good.map", Corners());
    TMapDocument bad = Corners();
    // 561 is not a multiple of 40, so the start is off a cell's top-left pixel. It is reported at
    // cell 14 0, since 561 / 40 = 14.
    bad.FPlayers[1] = {561, 0};
    // A building in column 2 of all 13 rows walls the players apart. With the ground-7 cell that
    // gives 14 cells breaking left-right and point symmetry, but only 1 breaking top-bottom, since
    // the wall is the same top to bottom.
    for (int row = 0; row < MapRows; ++row)
        bad.PlaceBuilding(2, row, 1);
    bad.FMap[9][3].GroundIndex = 7;
    Save(dir / "bad.map", bad);
    // 40 bytes of Pattern do not load as a map. lint writes "error" for it on standard error and
    // goes on with the other files.
    WriteBytes(dir / "broken.map", Pattern(40));

    const TMapctlRun clean = Mapctl(dir.Path(), {"lint", "good.map"});
    EXPECT_EQ(clean.Status, 0) << clean.Err;
    EXPECT_EQ(clean.Out.toStdString(), "good.map: symmetry: left-right broken by the players; "
                                       "top-bottom broken by the players; point holds\n");

    // The status is 1 because at least one file has a problem. Each file's lines appear in the
    // order the files were given.
    const TMapctlRun run = Mapctl(dir.Path(), {"lint", "good.map", "bad.map", "broken.map", "--range", "2"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out.toStdString(),
              "good.map: symmetry: left-right broken by the players; "
              "top-bottom broken by the players; point holds\n"
              "bad.map: cell 14 0: player 2 does not start on the top-left pixel of a cell (x 561, y 0)\n"
              "bad.map: cell 0 0: the players cannot reach each other through empty or destructible cells\n"
              "bad.map: cell 9 3: ground index 7 is outside 0-5\n"
              "bad.map: symmetry: left-right broken by 14 cells and the players; "
              "top-bottom broken by 1 cell and the players; point broken by 14 cells and the players\n");
    EXPECT_EQ(run.Err, "broken.map: error\n");

    // --symmetric lr turns that broken symmetry into a problem with status 1. Point symmetry
    // holds, so asking for point exits 0.
    const TMapctlRun asked = Mapctl(dir.Path(), {"lint", "--symmetric", "lr", "good.map"});
    EXPECT_EQ(asked.Status, 1);
    EXPECT_TRUE(asked.Out.startsWith("good.map: map: not left-right symmetric: broken by the players\n"));
    EXPECT_EQ(Mapctl(dir.Path(), {"lint", "--symmetric", "point", "good.map"}).Status, 0);

    // A start off the field in the words play and balance refuse it with.
    TMapDocument outside = Corners();
    // x 600 is 15 cells of 40 pixels, the first pixel past the field's right edge.
    outside.FPlayers[0] = {600, 40};
    Save(dir / "outside.map", outside);
    const TMapctlRun off = Mapctl(dir.Path(), {"lint", "outside.map"});
    EXPECT_EQ(off.Status, 1);
    EXPECT_TRUE(off.Out.startsWith("outside.map: player 1 starts outside the field (x 600, y 40)\n"))
        << off.Out.toStdString();
}

TEST(MapctlLint, TheSampleMapsPass)
{
    // entryList gives bare names, so lint runs inside EXAMPLES_DIR for them to resolve.
    const QStringList maps = QDir(QStringLiteral(EXAMPLES_DIR)).entryList({QStringLiteral("*.Map")}, QDir::Files);
    ASSERT_GE(maps.size(), 4) << "arena, maze, town and the random sample";
    const TMapctlRun run = RunMapctl(QStringList{QStringLiteral("lint")} + maps, QStringLiteral(EXAMPLES_DIR));
    EXPECT_EQ(run.Status, 0) << run.Out.toStdString() << run.Err;
    // Each map passed gets exactly one symmetry line.
    EXPECT_EQ(run.Out.count("symmetry:"), maps.size());
}

TEST(MapctlEdit, MirrorRandomAndRectAreTheMapsOwnTransforms)
{
    TTempDir dir;
    // The operations run in one call, in order: fill 2, player 1 at cell 1 1, rect of page 1 tag
    // 4, random boxes with tag 2, density 0.4 and seed 77, then mirror point. The command gives
    // the corners as 6 5 then 4 3, while the expected map passes 4 3 then 6 5.
    const TMapctlRun run =
        Mapctl(dir.Path(), {"edit", "r.map", "fill", "2", "player", "1", "1",   "1",  "rect",   "6",    "5",
                            "4",    "3",     "1",    "4", "random", "2", "0.4", "77", "mirror", "point"});
    ASSERT_EQ(run.Status, 0) << run.Err;

    TMapDocument expected;
    expected.FillGround(2, 5);
    expected.SetPlayerStart(0, 1, 1);
    ApplyToolToRect(expected, 4, 3, 6, 5, BuildingPage, 4);
    PlaceRandomBoxes(expected, 2, 0.4, 77);
    MirrorMap(expected, TSymmetry::Point);
    EXPECT_EQ(MapGridText(Loaded(dir / "r.map")), MapGridText(expected));
    // Cell 1 1 is pixel 40 40. Mirrored through the field's centre, 600 - 40 - 40 = 520 and 520 -
    // 40 - 40 = 440.
    EXPECT_EQ(Loaded(dir / "r.map").FPlayers[1], (TPlayerStart{520, 440}));
}

// Player one's start so far left that its mirror would not fit the file: a data error.
TEST(MapctlEdit, AMirrorThatAMapCannotHoldIsADataError)
{
    TTempDir dir;
    TMapDocument far = Corners();
    // Mirroring left-right would need 560 - x, which for INT32_MIN is beyond 32 bits. The command
    // exits 1 and leaves the file as it was. A top-bottom mirror leaves x alone, so it succeeds.
    far.FPlayers[0] = {INT32_MIN, 0};
    Save(dir / "far.map", far);
    const Bytes before = ReadBytes(dir / "far.map");
    const TMapctlRun run = Mapctl(dir.Path(), {"edit", "far.map", "mirror", "lr"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "mirror lr: player 1's start (x -2147483648, y 0) has no mirror image a map can hold\n");
    EXPECT_TRUE(run.Out.isEmpty());
    EXPECT_EQ(ReadBytes(dir / "far.map"), before);
    EXPECT_EQ(Mapctl(dir.Path(), {"edit", "far.map", "mirror", "tb"}).Status, 0);
}

// An operation that leaves the map as it was is carried out like any other, as the help says.
TEST(MapctlEdit, AnOperationThatChangesNothingIsNoMistake)
{
    TTempDir dir;
    // edit on a file that does not exist yet succeeds and writes a new map.
    ASSERT_EQ(Mapctl(dir.Path(), {"edit", "m.map", "fill", "1"}).Status, 0);
    const Bytes once = ReadBytes(dir / "m.map");
    // Filling twice must give the same bytes as filling once.
    const TMapctlRun again = Mapctl(dir.Path(), {"edit", "m.map", "fill", "1", "fill", "1"});
    EXPECT_EQ(again.Status, 0) << again.Err;
    EXPECT_EQ(ReadBytes(dir / "m.map"), once);
    EXPECT_TRUE(Mapctl(dir.Path(), {"help", "edit"}).Out.contains("one that leaves the map as it was is no mistake"));
}

// Operations the document would ignore, or that write what the editor never writes.
TEST(MapctlEdit, ValuesTheEditorNeverWritesAreUsageErrors)
{
    TTempDir dir;
    Save(dir / "m.map", Corners());
    const Bytes before = ReadBytes(dir / "m.map");
    // Each case must exit 2, name its mistake after "mapctl: ", and leave the file's bytes
    // unchanged.
    const struct
    {
        QStringList ops;
        const char *message;
    } cases[] = {
        {{"apply", "15", "0", "0", "1"}, "apply: cell 15 0 is outside the grid"},
        {{"apply", "0", "-1", "0", "1"}, "apply: cell 0 -1 is outside the grid"},
        {{"apply", "1", "1", "3", "1"}, "apply: unknown page 3"},
        {{"apply", "1", "1", "0", "6"}, "apply: tag 6 is outside 1-5 of page 0"},
        {{"apply", "1", "1", "1", "0"}, "apply: tag 0 is outside 1-5 of page 1"},
        {{"apply", "1", "1", "2", "4"}, "apply: tag 4 is outside 1-3 of page 2"},
        {{"fill", "0"}, "fill: tag 0 is outside 1-5 of page 0"},
        {{"fill", "6"}, "fill: tag 6 is outside 1-5 of page 0"},
        {{"player", "2", "14", "13"}, "player: cell 14 13 is outside the grid"},
        {{"rect", "0", "0", "15", "12", "0", "1"}, "rect: cell 15 12 is outside the grid"},
        {{"rect", "0", "0", "1", "1", "2", "5"}, "rect: tag 5 is outside 1-3 of page 2"},
        {{"rect", "0", "0", "1", "1", "2"}, "rect needs 6 arguments"},
        {{"mirror", "diagonal"}, "mirror: 'diagonal' is not lr, tb or point"},
        {{"mirror"}, "mirror needs 1 argument\n"},
        {{"fill"}, "fill needs 1 argument\n"},
        {{"random", "4", "0.5", "1"}, "random: tag 4 is outside 1-3 of page 2"},
        {{"random", "1", "1.5", "1"}, "random: DENSITY must be a number from 0 to 1, not '1.5'"},
        {{"random", "1", "nan", "1"}, "random: DENSITY must be a number from 0 to 1, not 'nan'"},
        {{"random", "1", "0.5", "-1"}, "random: SEED must be a whole number"},
        {{"random", "1", "0.5", "18446744073709551616"}, "random: SEED must be a whole number"},
        {{"clear", "apply", "1", "1", "0", "1", "fill", "9"}, "fill: tag 9"},
    };
    for (const auto &c : cases) {
        const TMapctlRun run = Mapctl(dir.Path(), QStringList{"edit", "m.map"} + c.ops);
        EXPECT_EQ(run.Status, 2) << c.ops.join(' ').toStdString();
        // This is a substring search, so a message may be just the start of the line. Messages
        // ending in "\n" must match right up to the end of their line.
        EXPECT_NE(run.Err.find(std::string("mapctl: ") + c.message), std::string::npos) << run.Err;
        EXPECT_EQ(ReadBytes(dir / "m.map"), before) << c.ops.join(' ').toStdString();
    }
}

// Each mistake in lint's options names the option it is about.
TEST(MapctlLint, UsageMessagesNameTheOption)
{
    TTempDir dir;
    const struct
    {
        QStringList args;
        const char *message;
    } cases[] = {
        {{"--range", "abc", "f.map"}, "lint: --range must be a whole number from 1 to 15, not 'abc'"},
        {{"--range", "16", "f.map"}, "lint: --range must be a whole number from 1 to 15, not '16'"},
        {{"--symmetric"}, "lint: --symmetric needs a value"},
        {{"--symmetric", "diagonal", "f.map"}, "lint: --symmetric takes lr, tb or point, not 'diagonal'"},
    };
    for (const auto &c : cases) {
        const TMapctlRun run = Mapctl(dir.Path(), QStringList{"lint"} + c.args);
        EXPECT_EQ(run.Status, 2);
        // Each lint option mistake gives exactly UsageMessage's text for lint.
        EXPECT_EQ(run.Err, UsageMessage("lint", c.message));
    }
}

TEST(MapctlDump, GridIsATextPictureForDiffs)
{
    TTempDir dir;
    TMapDocument document;
    document.FillGround(3, 5);
    document.PlaceBuilding(2, 0, 5);
    document.PlaceBox(14, 0, 1);
    document.PlaceBox(0, 12, 4); // a tree by the box rule: drawn as a tree, yet not its own page's cell
    document.SetPlayerStart(0, 1, 0);
    document.SetPlayerStart(1, 13, 12);
    Save(dir / "g.map", document);

    const TMapctlRun run = Mapctl(dir.Path(), {"dump", "--grid", "g.map"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // Each cell prints as two characters: the ground digit, then a mark for its object, where "."
    // is none. The building at column 2 shows as E, the box at column 14 as a, and row 12's cell 0
    // as D.
    std::string expected = "3.3.3E3.3.3.3.3.3.3.3.3.3.3.3a\n";
    for (int row = 1; row < 12; ++row)
        expected += "3.3.3.3.3.3.3.3.3.3.3.3.3.3.3.\n";
    // The starts at cells 1 0 and 13 12 print in pixels: 40 0 and 520 480.
    expected += "3D3.3.3.3.3.3.3.3.3.3.3.3.3.3.\n"
                "player 1 x 40 y 0\n"
                "player 2 x 520 y 480\n";
    EXPECT_EQ(run.Out.toStdString(), expected);

    // Leaving out the file after --grid is a usage error, status 2.
    const TMapctlRun missing = Mapctl(dir.Path(), {"dump", "--grid"});
    EXPECT_EQ(missing.Status, 2);
}

TEST(MapctlOutput, AFailedWriteToStandardOutputIsAnError)
{
    // Writes to /dev/full always fail with "No space left on device", so it is a sure way to make
    // standard output fail.
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    TTempDir dir;
    Save(dir / "m.map", Corners());
    const QStringList commands[] = {
        {"dump", "m.map"}, {"dump", "--grid", "m.map"}, {"dump", "--raw", "m.map"}, {"lint", "m.map"}, {"--help"}};
    for (const QStringList &args : commands) {
        QProcess process;
        process.setWorkingDirectory(QString::fromStdString(dir.Path().string()));
        // Every listed command, --help included, must notice the failed write and exit 1 with the
        // same message.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(MAPCTL_PATH), args);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 1) << args.join(' ').toStdString();
        EXPECT_EQ(process.readAllStandardError().toStdString(),
                  "mapctl: cannot write to standard output: No space left on device\n")
            << args.join(' ').toStdString();
    }
}
} // namespace
