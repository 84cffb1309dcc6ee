// The progress line of a long recording: on a terminal only, after the first second, at most
// ten times a second, rewritten in place and ended once.

#include "TProgressLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace std::chrono_literals;

// Time stands still until a test moves Now; the clock handed to TProgressLine reads this object,
// so it must outlive the line.
struct TFakeClock
{
    std::chrono::steady_clock::time_point Now{};
    TProgressLine::TClock Clock()
    {
        return [this] { return Now; };
    }
};

TEST(ProgressLine, ShowsOnATerminalAfterASecondAtMostTenTimesASecond)
{
    std::ostringstream out;
    TFakeClock clock;
    {
        TProgressLine line(out, true, clock.Clock());
        int made = 0;
        // Each text adds to made only when the line actually calls it.
        const auto text = [&](const char *shown) {
            return [&made, shown] {
                ++made;
                return std::string(shown);
            };
        };
        clock.Now += 999ms;
        line.Update(text("early"));
        EXPECT_EQ(out.str(), "");
        clock.Now += 1ms;
        line.Update(text("step 100"));
        EXPECT_EQ(out.str(), "\rstep 100");
        // 1099 ms is 99 ms after the last shown text, inside the tenth of a second, so "too soon"
        // is dropped; at 1100 ms the next one shows.
        clock.Now += 99ms;
        line.Update(text("too soon"));
        clock.Now += 1ms;
        line.Update(text("step 9"));
        EXPECT_EQ(out.str(), "\rstep 100\rstep 9  ") << "the longer line's tail blanked";
        EXPECT_EQ(made, 2) << "a text not shown is not made";
    }
    EXPECT_EQ(out.str(), "\rstep 100\rstep 9  \n");
}

TEST(ProgressLine, NothingWhenQuickOrNotOnATerminal)
{
    for (const bool terminal : {true, false}) {
        std::ostringstream out;
        TFakeClock clock;
        {
            TProgressLine line(out, terminal, clock.Clock());
            // 500 ms on a terminal is before the first second; 5 s is past it, so only the missing
            // terminal keeps that run silent.
            clock.Now += terminal ? 500ms : 5s;
            line.Update([] { return std::string("step 1"); });
        }
        EXPECT_EQ(out.str(), "") << (terminal ? "quick" : "not a terminal");
    }
}

} // namespace
