// One long round on a sample map, pinned event by event: any change of a rule, of the order
// within a step or of the item draws shows here.
#include "MapFile.h"
#include "PlayTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace playtest;

namespace
{
std::string ReadText(const std::filesystem::path &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PlayGolden, DuelRoundGivesTheRecordedEvents)
{
    const std::filesystem::path data = std::getenv("MAP_TEST_DATA");
    const std::string script = ReadText(data / "duel-round.txt");
    const std::string golden = ReadText(data / "duel-round.log");
    ASSERT_FALSE(script.empty());
    ASSERT_FALSE(golden.empty());
    TMapDocument duel;
    LoadMapFile(std::filesystem::path(EXAMPLES_DIR) / "duel.Map", duel);

    const TPlayed played = Play(duel, script, 36000, 3);
    std::string log;
    for (const std::string &line : played.Log)
        log += line + '\n';
    EXPECT_EQ(log, golden);
    ASSERT_TRUE(played.Round.End());
    EXPECT_EQ(played.Round.End()->Winner, 0);
}
} // namespace
