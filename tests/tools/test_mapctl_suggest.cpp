// mapctl balance --suggest: the command-line mistakes it refuses before any round.
#include "MapctlProcess.h"
#include "SampleFiles.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace
{
// Each case lists only what follows "balance" together with the exact mistake text. Every case
// must exit with status 2, print nothing on standard output, and put on standard error exactly
// what UsageMessage builds from that text.
TEST(MapctlSuggest, MistakesAreRefusedBeforeAnyRound)
{
    const struct
    {
        QStringList Args;
        std::string Mistake;
    } usage[] = {
        {{Duel, "--suggest", "0"}, "balance: --suggest must be a whole number from 1 to 100, not '0'"},
        {{"--suggest", "101", Duel}, "balance: --suggest must be a whole number from 1 to 100, not '101'"},
        {{Duel, Duel, "--suggest"}, "balance: --suggest takes one FILE"},
        {{"--suggest", "2", Duel, Duel}, "balance: --suggest takes one FILE"},
        {{Duel, "--suggest", "--heatmap", "h.png"}, "balance: --suggest draws no --heatmap"},
    };
    for (const auto &c : usage) {
        // "balance" is prepended here, so a case may place Duel before or after the option, as the
        // first two cases do.
        const TMapctlRun run = RunMapctl(QStringList{"balance"} + c.Args);
        EXPECT_EQ(run.Status, 2) << c.Mistake;
        EXPECT_EQ(run.Err, UsageMessage("balance", c.Mistake));
        EXPECT_TRUE(run.Out.isEmpty()) << c.Mistake;
    }
}
} // namespace
