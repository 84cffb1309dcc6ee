// The one check of a command's or window's outputs against what it reads and against each other.
#include "LayoutExample.h"
#include "MapFile.h"
#include "MapTestSupport.h"
#include "OutputTargets.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

using namespace maptest;
namespace fs = std::filesystem;

namespace
{
const Bytes Picture = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 0};

// A folder of what a user keeps beside a map: another map, a picture, links of every sort.
class OutputTargets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const Bytes map = BuildMapFile(LayoutExample()).Bytes;
        WriteBytes(Dir / "town.Map", map);
        WriteBytes(Dir / "other.Map", map);
        WriteBytes(Dir / "notes.txt", map); // a map under another name is still a map
        WriteBytes(Dir / "fake.Map", Picture);
        WriteBytes(Dir / "pic.png", Picture);
        WriteBytes(Dir / "script.txt", Bytes{'0', ' ', '1', ' ', 'b', 'o', 'm', 'b', '\n'});
        WriteBytes(Dir / "locked.png", Picture);
        fs::permissions(Dir / "locked.png", fs::perms::owner_read);
        fs::create_directory(Dir / "sub");
        fs::create_symlink("town.Map", Dir / "link.png");
        fs::create_symlink("link.png", Dir / "chain.png");
        fs::create_symlink(Dir / "other.Map", Dir / "to-other.png");
        fs::create_symlink("new.png", Dir / "dangling.png");
        fs::create_symlink("sub/../town.Map", Dir / "sub-link.png");
        fs::create_hard_link(Dir / "town.Map", Dir / "hard.png");
        ::mkfifo((Dir / "fifo.png").c_str(), 0644);
    }

    // The message of the refusal, or "" when the outputs are accepted.
    std::string Check(const std::vector<TOutputTarget> &outputs) const
    {
        const std::vector<TInputFile> inputs = {{Dir / "town.Map"}, {Dir / "script.txt", false}};
        try {
            CheckOutputTargets(inputs, outputs);
            return "";
        } catch (const EOutputRefusal &refusal) {
            return refusal.what();
        }
    }

    std::string In(const std::string &name) const { return (Dir / name).string(); }

    TTempDir Dir;
};

TOutputTarget Other(const fs::path &path)
{
    return {path, TOutputKind::Other};
}

TEST_F(OutputTargets, AnOutputThatIsAnInputIsRefusedWhateverItsName)
{
    const std::string read = " is the map being read";
    const struct
    {
        fs::path Out;
        std::string Message;
    } cases[] = {
        {Dir / "town.Map", In("town.Map") + read},
        {Dir / "sub" / ".." / "." / "town.Map", In("town.Map") + read},
        {Dir / "link.png", In("link.png") + read + ", " + In("town.Map")},
        {Dir / "chain.png", In("chain.png") + read + ", " + In("town.Map")},
        {Dir / "sub-link.png", In("sub-link.png") + read + ", " + In("town.Map")},
        {Dir / "hard.png", In("hard.png") + read + ", " + In("town.Map")},
        {Dir / "script.txt", In("script.txt") + " is the file being read"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Check({Other(c.Out)}), c.Message) << c.Out;
        // A map save of it would lose it just as well.
        EXPECT_EQ(Check({{c.Out, TOutputKind::Map}}), c.Message) << c.Out;
    }
    // A map save resolves the name as it saves: the map in another letter case.
    EXPECT_EQ(Check({{Dir / "TOWN.map", TOutputKind::Map}}), In("town.Map") + read);
}

TEST_F(OutputTargets, TwoOutputsThatAreOneFileAreRefused)
{
    const struct
    {
        fs::path A, B;
    } cases[] = {
        {Dir / "new.png", Dir / "new.png"},
        {Dir / "new.png", Dir / "sub" / ".." / "new.png"},
        {Dir / "dangling.png", Dir / "new.png"}, // neither exists yet
        {Dir / "pic.png", Dir / "pic.png"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Check({Other(Dir / "first.png"), Other(c.A), Other(c.B)}),
                  MessagePath(c.A) + " and " + MessagePath(c.B) + " name the same file")
            << c.A << ' ' << c.B;
    fs::create_hard_link(Dir / "pic.png", Dir / "pic2.png");
    EXPECT_EQ(Check({Other(Dir / "pic.png"), Other(Dir / "pic2.png")}),
              In("pic.png") + " and " + In("pic2.png") + " name the same file");
}

TEST_F(OutputTargets, OnlyAMapReplacesAMap)
{
    const std::string onlyAMap = ", which only a map may replace";
    EXPECT_EQ(Check({Other(Dir / "other.Map")}), "Cannot create file " + In("other.Map") + ": it is a map" + onlyAMap);
    EXPECT_EQ(Check({Other(Dir / "notes.txt")}), "Cannot create file " + In("notes.txt") + ": it is a map" + onlyAMap);
    EXPECT_EQ(Check({Other(Dir / "to-other.png")}),
              "Cannot create file " + In("to-other.png") + ": a link to the map " + In("other.Map") + onlyAMap);
    EXPECT_EQ(Check({{Dir / "other.Map", TOutputKind::Map}}), "");
    // What the name says is not what decides: a picture named .Map is a picture.
    EXPECT_EQ(Check({Other(Dir / "fake.Map"), Other(Dir / "pic.png"), Other(Dir / "new.png")}), "");
}

TEST_F(OutputTargets, ATargetNoWriteCouldTakeIsRefusedWithTheReason)
{
    const struct
    {
        fs::path Out;
        std::string Message;
    } cases[] = {
        {"", "Cannot create file '': the name is empty"},
        {Dir / "missing" / "x.png",
         "Cannot create file " + In("missing/x.png") + ": the folder " + In("missing") + " does not exist"},
        {Dir / "pic.png" / "x.png",
         "Cannot create file " + In("pic.png/x.png") + ": " + In("pic.png") + " is not a folder"},
        {Dir / "sub", "Cannot create file " + In("sub") + ": not a regular file"},
        {Dir / "fifo.png", "Cannot create file " + In("fifo.png") + ": not a regular file"},
        {"/dev/null", "Cannot create file /dev/null: not a regular file"},
        {Dir / "locked.png", "Cannot create file " + In("locked.png") + ": read-only file"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Check({Other(c.Out)}), c.Message) << c.Out;
        // Checked whatever comes before it: nothing is written before every target is known good.
        EXPECT_EQ(Check({Other(Dir / "fine.png"), Other(c.Out)}), c.Message) << c.Out;
    }
}
} // namespace
