// mapctl balance --suggest: the command-line mistakes it refuses before any round.
#include "MapctlProcess.h"
#include "SampleFiles.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(MapctlSuggest, MistakesAreRefusedBeforeAnyRound)
{
    const struct
    {
        QStringList Args;
        std::string Mistake;
    } usage[] = {
        {{Duel, "--suggest", "0"}, "balance: --suggest N must be a whole number from 1 to 100, not '0'"},
        {{Duel, "--suggest", "many"}, "balance: --suggest N must be a whole number from 1 to 100, not 'many'"},
        {{Duel, Duel, "2", "--suggest"}, "balance: --suggest takes one FILE and at most one N"},
        {{Duel, "--suggest", "--heatmap", "h.png"}, "balance: --suggest draws no --heatmap"},
    };
    for (const auto &c : usage) {
        const TMapctlRun run = RunMapctl(QStringList{"balance"} + c.Args);
        EXPECT_EQ(run.Status, 2) << c.Mistake;
        EXPECT_EQ(run.Err, UsageMessage("balance", c.Mistake));
        EXPECT_TRUE(run.Out.isEmpty()) << c.Mistake;
    }
}
} // namespace
