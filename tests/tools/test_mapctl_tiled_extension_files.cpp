// tiled-extension install and remove on a folder a designer has already used: links, maps and
// folders in the way, and nothing there at all.
#include "../map/LayoutExample.h"
#include "../map/MapTestSupport.h"
#include "MapFile.h"
#include "MapctlProcess.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>

using namespace maptest;
namespace fs = std::filesystem;

namespace
{
// These are the five files install writes into the extension folder, in name order.
const std::vector<std::string> Installed = {"box.png", "building.png", "mapctl-path.txt", "mapedit-map.js", "tile.png"};

// A configuration folder of its own, and beside it a map the designer keeps.
class TiledExtensionFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With XDG_CONFIG_HOME set to the temp folder, Folder is built to match where the child
        // process looks: tiled/extensions/mapedit under it.
        Env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(Dir.Path().string()));
        fs::create_directories(Folder);
        // The map beside the folder is the target that links and hard links lead to. The tests
        // check its bytes stay the same.
        WriteBytes(Dir / "town.Map", Map);
    }

    // No working folder is given, but Env is passed, so the redirected configuration folder
    // applies to every run.
    TMapctlRun Run(const char *action) const { return RunMapctl({QStringLiteral("tiled-extension"), action}, {}, Env); }

    std::string Shown(const std::string &name) const { return (Folder / name).string(); }

    TTempDir Dir;
    const fs::path Folder = Dir / "tiled" / "extensions" / "mapedit";
    // The map bytes are built once. They also serve to plant a map in the folder, which install
    // must refuse to overwrite.
    const Bytes Map = BuildMapFile(LayoutExample()).Bytes;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
};

// A link in the folder is replaced by the file, and what it led to is left alone.
TEST_F(TiledExtensionFiles, InstallReplacesALinkRatherThanWritingThroughIt)
{
    // Two of the five targets are symbolic links to town.Map.
    fs::create_symlink(Dir / "town.Map", Folder / "tile.png");
    fs::create_symlink(Dir / "town.Map", Folder / "mapctl-path.txt");
    const TMapctlRun run = Run("install");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(ReadBytes(Dir / "town.Map"), Map);
    for (const std::string &name : Installed)
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Folder / name))) << name;
}

// A target it may not replace stops the install before the first file is written.
TEST_F(TiledExtensionFiles, InstallChecksEveryTargetBeforeWritingAny)
{
    const Bytes old = {'o', 'l', 'd'};
    // The cases are a directory, which is not a regular file, and a map written in place or
    // hard-linked to town.Map, which is refused as a map.
    const struct
    {
        std::string Name;
        std::function<void(const fs::path &)> Put;
        std::string Reason;
    } cases[] = {
        {"mapctl-path.txt", [](const fs::path &p) { fs::create_directory(p); }, "not a regular file"},
        {"box.png", [&](const fs::path &p) { WriteBytes(p, Map); }, "it is a map, which only a map may replace"},
        {"tile.png", [&](const fs::path &p) { fs::create_hard_link(Dir / "town.Map", p); },
         "it is a map, which only a map may replace"},
    };
    for (const auto &c : cases) {
        // The folder is rebuilt each round, so no case sees what an earlier one left behind.
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        WriteBytes(Folder / "mapedit-map.js", old);
        c.Put(Folder / c.Name);
        const TMapctlRun run = Run("install");
        EXPECT_EQ(run.Status, 2) << c.Name;
        EXPECT_EQ(run.Err, "Cannot create file " + Shown(c.Name) + ": " + c.Reason + "\n");
        // mapedit-map.js keeps its "old" bytes and building.png never appears, so the refusal
        // happened before any file was written.
        EXPECT_EQ(ReadBytes(Folder / "mapedit-map.js"), old) << c.Name;
        EXPECT_FALSE(fs::exists(Folder / "building.png")) << c.Name;
    }
    // After all cases, including the hard link, town.Map still holds its original bytes.
    EXPECT_EQ(ReadBytes(Dir / "town.Map"), Map);
}

TEST_F(TiledExtensionFiles, RemoveSaysWhatItDidAndWordsItsErrorsLikeTheRest)
{
    // With nothing installed, remove still exits 0 and says on standard output that there was
    // nothing to remove.
    const TMapctlRun nothing = Run("remove");
    EXPECT_EQ(nothing.Status, 0) << nothing.Err;
    EXPECT_EQ(nothing.Out.toStdString(), "nothing to remove: " + Folder.string() + " holds no file of the extension\n");

    ASSERT_EQ(Run("install").Status, 0);
    fs::remove(Folder / "tile.png");
    // tile.png becomes a non-empty folder, so remove fails with status 1 and the system's error
    // text, and leaves the folder's content in place.
    fs::create_directories(Folder / "tile.png" / "mine");
    const TMapctlRun refused = Run("remove");
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Err, "Cannot remove file " + Shown("tile.png") + ": Directory not empty\n");
    EXPECT_TRUE(fs::exists(Folder / "tile.png" / "mine"));

    // Once the obstacle is gone, remove exits 0, reports the folder, and removes the folder
    // itself.
    fs::remove_all(Folder / "tile.png");
    const TMapctlRun removed = Run("remove");
    EXPECT_EQ(removed.Status, 0) << removed.Err;
    EXPECT_EQ(removed.Out.toStdString(), "removed " + Folder.string() + "\n");
    EXPECT_FALSE(fs::exists(Folder));
}
} // namespace
