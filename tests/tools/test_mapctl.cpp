/*
 * Runs the mapctl program as a child process in a fresh temporary folder and checks its exit
 * status, standard output and standard error for the edit, dump and check commands, usage mistakes
 * and help. The edit tests replay the same operations on a TMapDocument and compare the saved file
 * with BuildMapFile's bytes, so the program and the in-process editor must agree byte for byte.
 * Status 0 is success, 1 is a file that cannot be opened or loaded, and 2 is a usage mistake or a
 * save into a missing folder. The last test reads the built binary's dynamic section through
 * readelf.
 */
#include "../map/MapTestSupport.h"
#include "MapFile.h"
#include "MapctlProcess.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace maptest;
namespace fs = std::filesystem;

namespace
{
// Copies the raw standard output into Bytes so it can be compared with a map image element by
// element.
Bytes AsBytes(const QByteArray &data)
{
    return Bytes(data.begin(), data.end());
}

TEST(MapctlEdit, WritesTheEditorsBytesAndPrintsTheRate)
{
    TTempDir dir;
    // The file does not exist yet, so edit starts from an empty map; the saved result must equal
    // BuildMapFile of a default TMapDocument, which is 25 bytes long.
    const TMapctlRun empty = Mapctl(dir.Path(), {"edit", "m.map", "clear"});
    EXPECT_EQ(empty.Status, 0) << empty.Err;
    EXPECT_EQ(empty.Out.toStdString(), "Stream Compression Rate: 1 %\n");
    EXPECT_EQ(ReadBytes(dir / "m.map"), BuildMapFile(TMapDocument{}).Bytes);
    EXPECT_EQ(ReadBytes(dir / "m.map").size(), 25u);

    // Operations follow the file name on one line; here a building is applied at column 3, row 5
    // and player 2 starts at cell 14, 12.
    const TMapctlRun layout =
        Mapctl(dir.Path(), {"edit", "x.map", "apply", "3", "5", "1", "2", "player", "2", "14", "12"});
    EXPECT_EQ(layout.Status, 0) << layout.Err;
    EXPECT_EQ(layout.Out.toStdString(), "Stream Compression Rate: 2 %\n");
    const Bytes file = ReadBytes(dir / "x.map");
    ASSERT_EQ(file.size(), 37u);
    // The tail of the saved file is pinned to four fixed bytes, so any change in how the last
    // cells are encoded shows here.
    EXPECT_EQ(Bytes(file.end() - 4, file.end()), (Bytes{0x1C, 0x85, 0x01, 0x16}));
    EXPECT_EQ(dir.Names().size(), 2u); // no temporary file left, no renamed target
}

TEST(MapctlEdit, LoadsAnExistingFileAndAppliesOperationsInOrder)
{
    TTempDir dir;
    // Page 2 on the command line is BoxPage and page 1 is BuildingPage, and player numbers count
    // from 1 where SetPlayerStart counts from 0, as the expected document below shows.
    ASSERT_EQ(Mapctl(dir.Path(), {"edit", "a.map", "apply", "3", "5", "2", "1", "player", "1", "1", "2"}).Status, 0);
    // The second run loads the file the first one saved and applies fill before apply, in the
    // order given on the line.
    ASSERT_EQ(Mapctl(dir.Path(), {"edit", "a.map", "fill", "4", "apply", "0", "0", "1", "5"}).Status, 0);

    TMapDocument expected;
    expected.ApplyTool(3, 5, BoxPage, 1);
    expected.SetPlayerStart(0, 1, 2);
    expected.FillGround(4, 5);
    expected.ApplyTool(0, 0, BuildingPage, 5);
    EXPECT_EQ(ReadBytes(dir / "a.map"), BuildMapFile(expected).Bytes);
}

TEST(MapctlEdit, FileThatFailsToLoadIsAnErrorAndStaysAsItWas)
{
    TTempDir dir;
    // An uncompressed image of the full size is rejected, while the same pattern wrapped in Zlib
    // passes check below.
    const Bytes raw = Pattern(MapImageSize);
    WriteBytes(dir / "raw.map", raw);
    const TMapctlRun run = Mapctl(dir.Path(), {"edit", "raw.map", "clear"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "error\n");
    EXPECT_TRUE(run.Out.isEmpty());
    // A failed load must leave the file as it was, byte for byte, and print nothing on standard
    // output.
    EXPECT_EQ(ReadBytes(dir / "raw.map"), raw);
}

TEST(MapctlEdit, SaveIntoAMissingFolderNamesTheFullPath)
{
    TTempDir dir;
    // The relative name comes back in the message as an absolute path under the test folder, and
    // this failure exits with 2, not 1.
    const TMapctlRun run = Mapctl(dir.Path(), {"edit", "no/such.map", "clear"});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err, "Cannot create file " + (dir / "no" / "such.map").string() + ": the folder " +
                           (dir / "no").string() + " does not exist\n");
}

TEST(MapctlDump, PrintsPlayersAndNonEmptyCellsOrTheRawImage)
{
    TTempDir dir;
    TMapDocument document;
    document.PlaceBuilding(3, 5, 2);
    // The dump line shows the field order of TMapCell: ground, object, move, destroy, then the two
    // reserved bytes, printed as lowercase hex.
    document.FMap[14][12] = TMapCell{-1, 0, 0, 9, {0xAB, 0x01}};
    // Player 2 starts at cell 14, 12, which dump prints as x 560, y 480, that is 14 × 40 and 12 ×
    // 40; player 1 is never set and prints 0, 0.
    document.SetPlayerStart(1, 14, 12);
    const TMapImage image = document.Image();
    // The file is a plain zlib stream of the image, and dump lists only the two cells that differ
    // from empty.
    WriteBytes(dir / "d.map", Zlib(image));

    const TMapctlRun text = Mapctl(dir.Path(), {"dump", "d.map"});
    EXPECT_EQ(text.Status, 0) << text.Err;
    EXPECT_EQ(text.Out.toStdString(), "player 1 x 0 y 0\n"
                                      "player 2 x 560 y 480\n"
                                      "cell 3 5 ground 0 object 2 move 0 destroy 0 reserved 00 00\n"
                                      "cell 14 12 ground -1 object 0 move 0 destroy 9 reserved ab 01\n");

    // With --raw, dump writes the decompressed image unchanged rather than as text lines.
    const TMapctlRun raw = Mapctl(dir.Path(), {"dump", "--raw", "d.map"});
    EXPECT_EQ(raw.Status, 0) << raw.Err;
    EXPECT_EQ(AsBytes(raw.Out), Bytes(image.begin(), image.end()));
}

// An empty file passes check, a 40-byte uncompressed pattern fails with the editor's message, and
// a missing file names its absolute path; only success exits with 0.
TEST(MapctlCheck, ExitStatusAndTheEditorsMessage)
{
    TTempDir dir;
    WriteBytes(dir / "good.map", Zlib(Pattern(MapImageSize)));
    WriteBytes(dir / "bad.map", Pattern(40));
    WriteBytes(dir / "empty.map", {});
    const struct
    {
        const char *file;
        int status;
        std::string err;
    } cases[] = {
        {"good.map", 0, ""},
        {"empty.map", 0, ""},
        {"bad.map", 1, "error\n"},
        {"gone.map", 1, "Cannot open file " + (dir / "gone.map").string() + "\n"},
    };
    for (const auto &c : cases) {
        const TMapctlRun run = Mapctl(dir.Path(), {"check", c.file});
        EXPECT_EQ(run.Status, c.status) << c.file;
        EXPECT_EQ(run.Err, c.err) << c.file;
    }
}

// After "--" every word is an argument, so a map may be named like an option; before it,
// options count as anywhere else.
TEST(MapctlUsage, WordsAfterTheEndOfOptionsAreArguments)
{
    TTempDir dir;
    WriteBytes(dir / "--grid.map", Zlib(Pattern(MapImageSize)));
    const struct
    {
        QStringList Args;
        int Status;
        std::string Err;
    } cases[] = {
        {{"check", "--", "--grid.map"}, 0, ""},
        {{"check", "--grid.map"}, 2, UsageMessage("check", "check: unknown option '--grid.map'")},
        {{"dump", "--grid", "--", "--grid.map"}, 0, ""},
        {{"check", "--", "--help"}, 1, "Cannot open file " + (dir / "--help").string() + "\n"},
        {{"check", "--", "--grid.map", "--"}, 2, UsageMessage("check", "check takes FILE")},
    };
    for (const auto &c : cases) {
        const TMapctlRun run = Mapctl(dir.Path(), c.Args);
        EXPECT_EQ(run.Status, c.Status) << c.Args.join(' ').toStdString();
        EXPECT_EQ(run.Err, c.Err) << c.Args.join(' ').toStdString();
    }
    // Naming the map after "--" must give the same dump as reaching it through a "./" prefix.
    EXPECT_EQ(Mapctl(dir.Path(), {"dump", "--grid", "--", "--grid.map"}).Out,
              Mapctl(dir.Path(), {"dump", "--grid", "./--grid.map"}).Out);
}

// A mistake is one line naming it, then where the help is: the help of the command when
// there is one, else the overview.
TEST(MapctlUsage, MistakesExitWithTwoAndTouchNothing)
{
    TTempDir dir;
    const struct
    {
        QStringList Args;
        std::string Help;
    } cases[] = {
        {{}, "mapctl --help"},
        {{"paint", "f.map"}, "mapctl --help"},
        {{"help", "paint"}, "mapctl --help"},
        {{"help", "dump", "edit"}, "mapctl --help"},
        {{"dump"}, "mapctl dump --help"},
        {{"dump", "--raw"}, "mapctl dump --help"},
        {{"dump", "--raw", "--grid", "f.map"}, "mapctl dump --help"},
        {{"check", "f.map", "g.map"}, "mapctl check --help"},
        {{"edit"}, "mapctl edit --help"},
        {{"edit", "f.map"}, "mapctl edit --help"},
        {{"edit", "f.map", "apply", "1", "2", "0"}, "mapctl edit --help"},
        {{"edit", "f.map", "apply", "1", "2", "0", "x"}, "mapctl edit --help"},
        {{"edit", "f.map", "clear", "player", "3", "0", "0"}, "mapctl edit --help"},
        {{"edit", "f.map", "fill", "99999999999"}, "mapctl edit --help"},
        {{"edit", "f.map", "rotate"}, "mapctl edit --help"},
        {{"edit", "f.map", "apply", "99", "0", "0", "1"}, "mapctl edit --help"},
        {{"edit", "f.map", "apply", "1", "1", "7", "1"}, "mapctl edit --help"},
        {{"lint"}, "mapctl lint --help"},
        {{"lint", "--range"}, "mapctl lint --help"},
        {{"lint", "--range", "0", "f.map"}, "mapctl lint --help"},
        {{"lint", "--symmetric", "diagonal", "f.map"}, "mapctl lint --help"},
        {{"lint", "--strict", "f.map"}, "mapctl lint --help"},
    };
    for (const auto &c : cases) {
        const TMapctlRun run = Mapctl(dir.Path(), c.Args);
        EXPECT_EQ(run.Status, 2) << run.Err;
        EXPECT_TRUE(run.Err.starts_with("mapctl: ")) << run.Err;
        // Each mistake is exactly two lines: one starting with "mapctl: " and the "try" line
        // naming the help.
        EXPECT_EQ(std::ranges::count(run.Err, '\n'), 2) << run.Err;
        EXPECT_TRUE(run.Err.ends_with("\ntry '" + c.Help + "'\n")) << run.Err;
        EXPECT_TRUE(run.Out.isEmpty()) << run.Err;
    }
    // None of the mistaken edits may create f.map or any other file.
    EXPECT_TRUE(dir.Names().empty());
}

// Every command's help, asked for either way, on standard output; the overview names them all.
TEST(MapctlUsage, HelpOfEachCommandAndTheOverview)
{
    TTempDir dir;
    const TMapctlRun overview = Mapctl(dir.Path(), {"--help"});
    EXPECT_EQ(overview.Status, 0);
    // "help" with no command prints the same overview as "--help".
    EXPECT_EQ(Mapctl(dir.Path(), {"help"}).Out, overview.Out);
    const struct
    {
        const char *Command;
        std::vector<const char *> Words;   ///< in the overview's synopsis and the command's help
        std::vector<const char *> Details; ///< in the command's help only
    } cases[] = {
        {"dump", {"dump FILE [--raw] [--grid]"}, {"A-E building 1-5"}},
        {"edit",
         {"edit FILE OP..."},
         {"clear ", "apply C R PAGE TAG", "fill TAG ", "player N C R ", "mirror lr|tb|point", "random TAG DENSITY SEED",
          "rect C0 R0 C1 R1 PAGE TAG"}},
        {"check", {"check FILE"}, {}},
        {"render", {"render FILE OUT.png [--grid] [--players] [--size N]"}, {"from 1 to 4096"}},
        {"lint", {"lint FILE... [--range R] [--symmetric lr|tb|point]"}, {"1 to 15"}},
        {"play", {"play FILE [--seed N] [--input SCRIPT|-] [--steps N]"}, {"STEP P KEY"}},
        {"export", {"export FILE OUT.tmx|OUT.tmj [--players] [--lossy] [--sheets DIR]"}, {}},
        {"import", {"import IN.tmx|IN.tmj OUT.Map"}, {}},
        {"tiled-extension", {"tiled-extension install|remove"}, {"~/.config/tiled/extensions"}},
    };
    for (const auto &c : cases) {
        const TMapctlRun help = Mapctl(dir.Path(), {"help", c.Command});
        EXPECT_EQ(help.Status, 0) << c.Command;
        EXPECT_EQ(help.Err, "") << c.Command;
        // A command's help begins with its own usage line and lists --help among its options.
        EXPECT_TRUE(help.Out.startsWith("Usage: mapctl " + QByteArray(c.Command) + ' ')) << help.Out.toStdString();
        EXPECT_TRUE(help.Out.contains("  --help ")) << c.Command;
        // Words must appear in both the overview and the command's help; Details only in the
        // command's help.
        for (const char *word : c.Words) {
            EXPECT_TRUE(overview.Out.contains(word)) << word;
            EXPECT_TRUE(help.Out.contains(word)) << word;
        }
        for (const char *word : c.Details)
            EXPECT_TRUE(help.Out.contains(word)) << word;
        // --help wins over anything else on the line, mistakes included.
        const TMapctlRun asked = Mapctl(dir.Path(), {c.Command, "--no-such-option", "--help"});
        EXPECT_EQ(asked.Status, 0) << c.Command;
        EXPECT_EQ(asked.Out, help.Out) << c.Command;
    }
}

// mapctl never opens a window: the widget library would only be loaded for nothing at every
// run. What the dynamic loader is asked for is what readelf lists as needed.
TEST(MapctlProgram, NeedsQtGuiButNotQtWidgets)
{
    QProcess readelf;
    // readelf -d prints the dynamic section, where each needed library is listed in square
    // brackets, so the leading "[" matches a library name and not other text.
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(MAPCTL_PATH)});
    // Waits up to 60 seconds for readelf.
    ASSERT_TRUE(readelf.waitForFinished(60000));
    ASSERT_EQ(readelf.exitCode(), 0) << readelf.readAllStandardError().toStdString();
    const QByteArray needed = readelf.readAllStandardOutput();
    EXPECT_TRUE(needed.contains("[libQt6Gui.so")) << needed.toStdString();
    EXPECT_FALSE(needed.contains("libQt6Widgets")) << needed.toStdString();
}
} // namespace
