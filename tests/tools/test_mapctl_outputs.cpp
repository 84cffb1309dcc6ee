// Every output a mapctl command writes, aimed at what the command reads or at another output:
// refused with status 2 before any work, the folder left exactly as it was.
#include "../map/LayoutExample.h"
#include "../map/MapTestSupport.h"
#include "MapFile.h"
#include "MapctlProcess.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <string>
#include <tuple>

using namespace maptest;
namespace fs = std::filesystem;

namespace
{
// What a folder holds, down to each entry's size, time of change and link target.
using TListing = std::map<std::string, std::tuple<std::uintmax_t, std::int64_t, std::string>>;

TListing ListFolder(const fs::path &folder)
{
    TListing listing;
    for (const auto &entry : fs::directory_iterator(folder)) {
        struct stat info
        {};
        ::lstat(entry.path().c_str(), &info);
        const std::int64_t changed = std::int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
        const std::string link = entry.is_symlink() ? fs::read_symlink(entry.path()).string() : "";
        listing[entry.path().filename().string()] = {std::uintmax_t(info.st_size), changed, link};
    }
    return listing;
}

// The map a command reads, and beside it every way of naming it again, another map, a
// script, a Tiled map and a link to a name not yet taken.
class MapctlOutputs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const Bytes map = BuildMapFile(LayoutExample()).Bytes;
        WriteBytes(Dir / "town.Map", map);
        WriteBytes(Dir / "other.Map", map);
        WriteBytes(Dir / "script.txt", Bytes{'0', ' ', '1', ' ', 'b', 'o', 'm', 'b', '\n'});
        WriteBytes(Dir / "in.tmx", Bytes{'<', 'm', 'a', 'p', '/', '>'});
        fs::create_symlink("town.Map", Dir / "link.png");
        fs::create_hard_link(Dir / "town.Map", Dir / "hard.png");
        fs::create_symlink("new.png", Dir / "dangling.png");
    }

    std::string In(const std::string &name) const { return (Dir / name).string(); }

    // The refusals of an output named in each way that reaches the map being read, or another map.
    std::vector<std::pair<QString, std::string>> OntoTheMap() const
    {
        const std::string read = " is the map being read";
        return {
            {"town.Map", In("town.Map") + read},
            {"./town.Map", In("town.Map") + read},
            {"link.png", In("link.png") + read + ", " + In("town.Map")},
            {"hard.png", In("hard.png") + read + ", " + In("town.Map")},
            {"other.Map", "Cannot create file " + In("other.Map") + ": it is a map, which only a map may replace"},
        };
    }

    // Runs mapctl with `args` in the folder, expecting the refusal `message` and nothing done.
    void ExpectRefused(const QStringList &args, const std::string &message) const
    {
        const TListing before = ListFolder(Dir.Path());
        const TMapctlRun run = Mapctl(Dir.Path(), args);
        EXPECT_EQ(run.Status, 2) << args.join(' ').toStdString();
        EXPECT_EQ(run.Err, message + '\n') << args.join(' ').toStdString();
        EXPECT_TRUE(run.Out.isEmpty()) << args.join(' ').toStdString();
        EXPECT_EQ(ListFolder(Dir.Path()), before) << args.join(' ').toStdString();
    }

    // Each output of `command`, as a template whose "OUT" is the name under test.
    void ExpectEachOutputRefused(const std::vector<QStringList> &outputs) const
    {
        for (const QStringList &command : outputs)
            for (const auto &[name, message] : OntoTheMap()) {
                QStringList args = command;
                args.replaceInStrings(QStringLiteral("OUT"), name);
                ExpectRefused(args, message);
            }
    }

    TTempDir Dir;
};

TEST_F(MapctlOutputs, Render)
{
    ExpectEachOutputRefused({{"render", "town.Map", "OUT"}});
}

TEST_F(MapctlOutputs, Balance)
{
    ExpectEachOutputRefused({{"balance", "town.Map", "--rounds", "1", "--heatmap", "OUT"}});
    // Any of the maps being read.
    ExpectRefused({"balance", "other.Map", "town.Map", "--heatmap", "./other.Map"},
                  In("other.Map") + " is the map being read");
}

TEST_F(MapctlOutputs, Export)
{
    ExpectEachOutputRefused({{"export", "town.Map", "OUT"}});
    // The sheets' pictures it writes beside OUT are outputs as well.
    fs::create_directory(Dir / "tiled");
    fs::create_symlink("../town.Map", Dir / "tiled" / "box.png");
    ExpectRefused({"export", "town.Map", "tiled/town.tmx"},
                  In("tiled/box.png") + " is the map being read, " + In("town.Map"));
}

TEST_F(MapctlOutputs, Play)
{
    const QStringList play = {"play", "town.Map", "--steps", "30"};
    const QStringList record = {"--record", "OUT"}, frame = {"--frame", "5", "OUT"}, keys = {"--keys", "OUT"};
    ExpectEachOutputRefused({play + record, play + frame, play + keys});
    // Two outputs that are one file, by name or by a link to a name not yet taken.
    const std::string same = In("new.png") + " and " + In("new.png") + " name the same file";
    const std::string throughLink = In("new.png") + " and " + In("dangling.png") + " name the same file";
    const auto naming = [](QStringList option, const QString &name) { return option.replaceInStrings("OUT", name); };
    for (const auto &[first, second] : {std::pair{record, frame}, {record, keys}, {frame, keys}}) {
        ExpectRefused(play + naming(first, "new.png") + naming(second, "new.png"), same);
        ExpectRefused(play + naming(first, "new.png") + naming(second, "dangling.png"), throughLink);
    }
    // The script it reads.
    ExpectRefused(play + QStringList{"--input", "script.txt", "--keys", "./script.txt"},
                  In("script.txt") + " is the file being read");
}

TEST_F(MapctlOutputs, Import)
{
    // Its output is a map: another map is replaced as a save replaces it, but not what it reads.
    const std::string read = " is the file being read";
    for (const auto &[out, message] : std::vector<std::pair<QString, std::string>>{
             {"in.tmx", In("in.tmx") + read},
             {"./in.tmx", In("in.tmx") + read},
         })
        ExpectRefused({"import", "in.tmx", out}, message);
    fs::create_symlink("in.tmx", Dir / "in-link.Map");
    ExpectRefused({"import", "in.tmx", "in-link.Map"}, In("in-link.Map") + read + ", " + In("in.tmx"));
}

// A target that no write could take is named before the first round or frame, with the reason.
TEST_F(MapctlOutputs, TargetsAreCheckedBeforeAnyWork)
{
    fs::create_directory(Dir / "folder.png");
    const struct
    {
        QStringList Args;
        std::string Message;
    } cases[] = {
        {{"balance", "town.Map", "--heatmap", ""}, "Cannot create file '': the name is empty"},
        {{"render", "town.Map", ""}, "Cannot create file '': the name is empty"},
        {{"play", "town.Map", "--record", ""}, "Cannot create file '': the name is empty"},
        {{"balance", "town.Map", "--rounds", "1000000", "--heatmap", "no/h.png"},
         "Cannot create file " + In("no/h.png") + ": the folder " + In("no") + " does not exist"},
        {{"play", "town.Map", "--keys", "script.txt/k.txt"},
         "Cannot create file " + In("script.txt/k.txt") + ": " + In("script.txt") + " is not a folder"},
        {{"play", "town.Map", "--frame", "5", "folder.png"},
         "Cannot create file " + In("folder.png") + ": not a regular file"},
        {{"render", "town.Map", "/dev/null"}, "Cannot create file /dev/null: not a regular file"},
        {{"edit", "no/x.Map", "fill", "1"},
         "Cannot create file " + In("no/x.Map") + ": the folder " + In("no") + " does not exist"},
    };
    for (const auto &c : cases)
        ExpectRefused(c.Args, c.Message);
}
} // namespace
