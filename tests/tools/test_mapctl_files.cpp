// mapctl on hostile files: a file-size limit while saving, a FIFO given as the map, names
// that differ only in letter case.
#include "../map/MapTestSupport.h"
#include "MapFile.h"
#include "MapPatterns.h"
#include "MapctlProcess.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

using namespace maptest;
namespace fs = std::filesystem;

namespace
{
// A file-size limit of zero: every write to a file fails. Killed by SIGXFSZ, mapctl would
// show as a crash (-1) and leave its temporary file behind.
TEST(MapctlFiles, FileSizeLimitIsReportedNotFatal)
{
    TTempDir dir;
    const fs::path target = dir / "a.map";
    const Bytes previous = BuildMapFile(TMapDocument{}).Bytes;
    WriteBytes(target, previous);

    const TMapctlRun run = RunMapctlWithFileLimit(0, {QStringLiteral("edit"), QString::fromStdString(target.string()),
                                                      QStringLiteral("fill"), QStringLiteral("2")});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "Cannot create file " + target.string() +
                           ": the file size limit was reached, the file could not be written completely\n");
    EXPECT_EQ(ReadBytes(target), previous);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.map"});
}

// Opened for reading, a FIFO with no writer would block mapctl for ever.
TEST(MapctlFiles, AFifoIsRefusedAtOnce)
{
    TTempDir dir;
    const fs::path fifo = dir / "fifo.map";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const char *command : {"dump", "check"}) {
        const TMapctlRun run = RunMapctl({QString::fromUtf8(command), QString::fromStdString(fifo.string())});
        EXPECT_EQ(run.Status, 1) << command;
        EXPECT_EQ(run.Err, "Cannot open file " + fifo.string() + ": not a regular file\n") << command;
    }
}
// edit loads the very file its save replaces; a picture is written under exactly its name.
TEST(MapctlFiles, NamesThatDifferOnlyInCaseLoseNothing)
{
    TMapDocument town;
    town.ApplyTool(5, 5, BuildingPage, 2);
    TMapDocument townEdited = town;
    townEdited.ApplyTool(0, 0, BuildingPage, 1);
    TMapDocument edited;
    edited.ApplyTool(0, 0, BuildingPage, 1);
    const Bytes picture = Pattern(50);
    const struct
    {
        const char *name;
        std::map<std::string, Bytes> before;
        QStringList args;
        std::vector<std::string> made;      // new files, whose bytes other tests check
        std::map<std::string, Bytes> after; // every other file of the folder then
    } cases[] = {
        {"edit: the only other spelling is loaded and replaced",
         {{"town.map", BuildMapFile(town).Bytes}},
         {"edit", "Town.Map", "apply", "0", "0", "1", "1"},
         {},
         {{"town.map", BuildMapFile(townEdited).Bytes}}},
        {"edit: the exact name wins",
         {{"a.map", BuildMapFile(town).Bytes}, {"A.MAP", picture}},
         {"edit", "a.map", "apply", "0", "0", "1", "1"},
         {},
         {{"a.map", BuildMapFile(townEdited).Bytes}, {"A.MAP", picture}}},
        {"edit: two other spellings, a new map",
         {{"A.map", picture}, {"a.MAP", picture}},
         {"edit", "a.map", "apply", "0", "0", "1", "1"},
         {},
         {{"A.map", picture}, {"a.MAP", picture}, {"a.map", BuildMapFile(edited).Bytes}}},
        {"render: another spelling is another picture",
         {{"a.Map", BuildMapFile(town).Bytes}, {"pic.PNG", picture}},
         {"render", "a.Map", "Pic.png"},
         {"Pic.png"},
         {{"a.Map", BuildMapFile(town).Bytes}, {"pic.PNG", picture}}},
        {"export: another spelling is another Tiled map, other sheet pictures",
         {{"a.Map", BuildMapFile(town).Bytes}, {"A.TMX", picture}, {"Tile.PNG", picture}},
         {"export", "a.Map", "A.tmx"},
         {"A.tmx", "tile.png", "building.png", "box.png"},
         {{"a.Map", BuildMapFile(town).Bytes}, {"A.TMX", picture}, {"Tile.PNG", picture}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TTempDir dir;
        for (const auto &[name, bytes] : c.before)
            WriteBytes(dir / name, bytes);
        const TMapctlRun run = RunMapctl(c.args, QString::fromStdString(dir.Path().string()));
        EXPECT_EQ(run.Status, 0) << run.Err;
        std::map<std::string, Bytes> after;
        for (const std::string &name : dir.Names())
            after[name] = ReadBytes(dir / name);
        for (const std::string &name : c.made) {
            EXPECT_TRUE(after.contains(name)) << name;
            after.erase(name);
        }
        EXPECT_EQ(after, c.after);
    }
}
} // namespace
