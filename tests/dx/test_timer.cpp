/*
 * Drives TDXTimer with a clock the test moves by hand: FakeClockTimer hands SetClock a lambda that
 * returns its Now field, and each TickAt sets Now before calling Tick, so every tick happens at an
 * exact millisecond. The frame-rate cases count ticks in one-second windows, and the tick that
 * closes a window is counted in the next one. Other tests switch the enabled, active-only and
 * application-state inputs between ticks, re-enter Tick from a Timer slot, and read the lag
 * argument of the Timer signal. The pacing tests use the real clock and the primary screen's
 * refresh rate.
 */
#include "TDXTimer.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

/// A timer on a clock the test moves by hand, enabled and with the application active.
struct FakeClockTimer
{
    std::int64_t Now = 0;
    TDXTimer Timer;

    FakeClockTimer()
    {
        // Marks the application active so ticks are delivered from the start, because with the
        // default settings an inactive application gets no ticks.
        Timer.ApplicationStateChanged(Qt::ApplicationActive);
        // The lambda reads Now on every call, so assigning Now moves the timer's clock.
        Timer.SetClock([this] { return Now; });
    }
    void TickAt(std::int64_t ms)
    {
        Now = ms;
        Timer.Tick();
    }
};

struct RateCase
{
    const char *Name;
    int TicksAtStart;         ///< all at the window's first millisecond
    std::int64_t ClosingTick; ///< the tick that closes the window, or not, if under 1000 ms
    int Expected;
};

// Each rate is the ticks at 0 divided by ClosingTick in seconds, because the closing tick itself
// belongs to the next window: 121 ticks over 2000 ms give 60.5, which goes to 60, while 61 ticks
// over 1008 ms give about 60.52, which goes to 61.
const RateCase RateCases[] = {
    {"exact", 60, 1000, 60},
    {"window still open at 999 ms", 60, 999, 0},
    {"long window divides by its length", 120, 2000, 60},
    {"60.5 rounds to the even 60", 121, 2000, 60},
    {"61.5 rounds to the even 62", 123, 2000, 62},
    {"60.51 rounds up", 61, 1008, 61},
    {"59.94 rounds up", 60, 1001, 60},
    {"2.5 rounds to the even 2", 5, 2000, 2},
    {"1.5 rounds to the even 2", 3, 2000, 2},
};

class FrameRate : public ::testing::TestWithParam<RateCase>
{};

TEST_P(FrameRate, IsTicksPerSecondOfTheClosedWindowRoundedHalfToEven)
{
    const RateCase &c = GetParam();
    FakeClockTimer t;
    for (int i = 0; i < c.TicksAtStart; ++i)
        t.TickAt(0);
    // Until this tick the window is still open, so FrameRate reads 0, as the 999 ms case shows.
    t.TickAt(c.ClosingTick);
    EXPECT_EQ(t.Timer.FrameRate(), c.Expected);
}

// Each instance is named by its index, since gtest accepts only letters, digits and underscores in
// test names and the Name strings hold spaces and dots.
INSTANTIATE_TEST_SUITE_P(Cases, FrameRate, ::testing::ValuesIn(RateCases),
                         [](const auto &info) { return std::to_string(info.index); });

TEST(FrameRateWindows, RenewOncePerClosedWindowAndCountTheClosingTickInTheNext)
{
    FakeClockTimer t;
    for (std::int64_t ms = 0; ms < 1000; ms += 20) // 50 ticks
        t.TickAt(ms);
    EXPECT_EQ(t.Timer.FrameRate(), 0);
    t.TickAt(1000); // closes [0, 1000) and opens the next window with itself
    EXPECT_EQ(t.Timer.FrameRate(), 50);
    for (std::int64_t ms = 1040; ms < 2000; ms += 40) // 24 more ticks
        t.TickAt(ms);
    EXPECT_EQ(t.Timer.FrameRate(), 50) << "held until the next window closes";
    t.TickAt(2000);
    // The window opened at 1000 holds the tick at 1000 and the 24 after it, so 25 ticks over 1000
    // ms give 25.
    EXPECT_EQ(t.Timer.FrameRate(), 25);
}

TEST(FrameRateWindows, ReactivationStartsANewWindow)
{
    FakeClockTimer t;
    for (std::int64_t ms = 0; ms < 600; ms += 5)
        t.TickAt(ms);
    t.Now = 700;
    t.Timer.ApplicationStateChanged(Qt::ApplicationInactive);
    t.TickAt(800); // another application is active: no tick
    // Now is set before each state change so the timer records the time of the switch. The window
    // opened at 5000 holds the 30 ticks from 5000 to 5029 plus the tick at 5999, 31 in all, and it
    // closes at 6000.
    t.Now = 5000;
    t.Timer.ApplicationStateChanged(Qt::ApplicationActive);
    for (int i = 0; i < 30; ++i)
        t.TickAt(5000 + i);
    t.TickAt(5999);
    EXPECT_EQ(t.Timer.FrameRate(), 0) << "the window began at the reactivation";
    t.TickAt(6000);
    EXPECT_EQ(t.Timer.FrameRate(), 31);
}

TEST(TimerTicks, ComeOnlyWhileEnabledAndActiveUnlessActiveOnlyIsOff)
{
    FakeClockTimer t;
    QSignalSpy spy(&t.Timer, &TDXTimer::Timer);
    struct Step
    {
        bool Enabled;
        bool ActiveOnly;
        Qt::ApplicationState State;
        bool Ticks;
    };
    const Step steps[] = {
        {true, true, Qt::ApplicationActive, true},    {true, true, Qt::ApplicationInactive, false},
        {true, true, Qt::ApplicationHidden, false},   {true, false, Qt::ApplicationInactive, true},
        {false, false, Qt::ApplicationActive, false}, {false, true, Qt::ApplicationActive, false},
    };
    // Each step sets all three inputs, gives one tick 10 ms later, then checks Running and that
    // exactly one signal came or none. Hidden stops ticks as Inactive does, turning ActiveOnly off
    // lets an inactive application tick, and disabling stops ticks whatever the other two inputs
    // say.
    for (const Step &s : steps) {
        t.Timer.SetEnabled(s.Enabled);
        t.Timer.SetActiveOnly(s.ActiveOnly);
        t.Timer.ApplicationStateChanged(s.State);
        spy.clear();
        t.TickAt(t.Now + 10);
        EXPECT_EQ(t.Timer.Running(), s.Ticks);
        EXPECT_EQ(spy.count(), s.Ticks ? 1 : 0) << s.Enabled << " " << s.ActiveOnly << " " << s.State;
    }
}

TEST(TimerTicks, NoTickStartsWhileAFrameIsStillRunning)
{
    FakeClockTimer t;
    int frames = 0;
    int nestedFrames = 0;
    // The slot ticks again while its own frame is still running. That nested tick must give no
    // frame, so frames counts only the outer ticks at 0 and 100.
    QObject::connect(&t.Timer, &TDXTimer::Timer, [&] {
        ++frames;
        const int before = frames;
        t.TickAt(t.Now + 16); // as the pacer would inside a modal box the frame opened
        nestedFrames += frames - before;
    });
    t.TickAt(0);
    t.TickAt(100);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(nestedFrames, 0);
}

TEST(TimerTicks, LagCountIsTheTimeSinceThePreviousTick)
{
    FakeClockTimer t;
    QSignalSpy spy(&t.Timer, &TDXTimer::Timer);
    t.TickAt(0);
    t.TickAt(17);
    t.TickAt(50);
    ASSERT_EQ(spy.count(), 3);
    // The first tick's argument is not checked; the later ones are the gaps 17 - 0 and 50 - 17.
    EXPECT_EQ(spy.at(1).at(0).toInt(), 17);
    EXPECT_EQ(spy.at(2).at(0).toInt(), 33);
}

TEST(TimerPacing, FollowsTheRefreshRateWithIntervalAsAMinimum)
{
    TDXTimer timer;
    const double refresh = QGuiApplication::primaryScreen()->refreshRate();
    // A refresh rate of zero or less falls back to 60 Hz, a period of about 16.67 ms. SetInterval
    // only lengthens the period: 1 ms leaves it as it is and 100 ms replaces it.
    const double period = 1000.0 / (refresh > 0 ? refresh : 60.0);
    EXPECT_DOUBLE_EQ(timer.TickPeriod(), period);
    timer.SetInterval(1);
    EXPECT_DOUBLE_EQ(timer.TickPeriod(), period);
    timer.SetInterval(100);
    EXPECT_DOUBLE_EQ(timer.TickPeriod(), 100.0);
}

TEST(TimerPacing, DeliversTicksFromTheEventLoop)
{
    TDXTimer timer;
    // Turned off so ticks come even when the test process is not the active application.
    timer.SetActiveOnly(false);
    QSignalSpy spy(&timer, &TDXTimer::Timer);
    EXPECT_TRUE(spy.wait(2000));
    timer.SetEnabled(false);
    spy.clear();
    EXPECT_FALSE(spy.wait(100)) << "a disabled timer stays silent";
}

} // namespace
