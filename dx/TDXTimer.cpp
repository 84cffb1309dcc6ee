#include "TDXTimer.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace
{

constexpr double FallbackRefreshRate = 60.0;
constexpr std::int64_t CountingWindowMs = 1000;

std::int64_t MonotonicMs()
{
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

double RefreshRate()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double rate = screen ? screen->refreshRate() : 0.0;
    return rate > 0.0 ? rate : FallbackRefreshRate;
}

/// ticks * 1000 / elapsed, to the nearest integer with halves to the even neighbour.
int RoundedRate(std::int64_t ticks, std::int64_t elapsedMs)
{
    const std::int64_t scaled = ticks * 1000;
    std::int64_t quotient = scaled / elapsedMs;
    const std::int64_t twiceRemainder = 2 * (scaled % elapsedMs);
    if (twiceRemainder > elapsedMs || (twiceRemainder == elapsedMs && quotient % 2 != 0))
        ++quotient;
    return static_cast<int>(quotient);
}

} // namespace

TDXTimer::TDXTimer(QObject *parent) : QObject(parent), FClock(MonotonicMs)
{
    FPacer.setSingleShot(true);
    FPacer.setTimerType(Qt::PreciseTimer);
    // Scheduled before the frame runs, so a frame that throws does not stop the ticks.
    connect(&FPacer, &QTimer::timeout, this, [this] {
        ScheduleNext();
        Tick();
    });
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        FApplicationActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
        connect(app, &QGuiApplication::applicationStateChanged, this, &TDXTimer::ApplicationStateChanged);
    }
    StartCountingWindow();
    UpdatePacing();
}

void TDXTimer::SetClock(TClock clock)
{
    FClock = std::move(clock);
    StartCountingWindow();
}

bool TDXTimer::Enabled() const
{
    return FEnabled;
}

void TDXTimer::SetEnabled(bool enabled)
{
    if (enabled == FEnabled)
        return;
    FEnabled = enabled;
    if (FEnabled)
        StartCountingWindow();
    UpdatePacing();
}

int TDXTimer::Interval() const
{
    return FInterval;
}

void TDXTimer::SetInterval(int milliseconds)
{
    FInterval = std::max(0, milliseconds);
}

bool TDXTimer::ActiveOnly() const
{
    return FActiveOnly;
}

void TDXTimer::SetActiveOnly(bool activeOnly)
{
    FActiveOnly = activeOnly;
    UpdatePacing();
}

bool TDXTimer::Running() const
{
    return FEnabled && (FApplicationActive || !FActiveOnly);
}

double TDXTimer::TickPeriod() const
{
    return std::max(static_cast<double>(FInterval), 1000.0 / RefreshRate());
}

int TDXTimer::FrameRate() const
{
    return FFrameRate;
}

// A frame that opens a modal box (an error shown at the handler's edge) runs a nested event
// loop, where the pacer keeps firing; without the guard every such turn would start another
// frame, and with it another box. Frames pause until the one running has returned.
void TDXTimer::Tick()
{
    if (!Running() || FTicking)
        return;
    FTicking = true;
    const auto done = qScopeGuard([this] { FTicking = false; });
    const std::int64_t now = FClock();
    CountTick(now);
    const auto lag = static_cast<int>(std::clamp<std::int64_t>(now - FLastTick, 0, std::numeric_limits<int>::max()));
    FLastTick = now;
    emit Timer(lag);
}

void TDXTimer::ApplicationStateChanged(Qt::ApplicationState state)
{
    const bool active = state == Qt::ApplicationActive;
    if (active == FApplicationActive)
        return;
    FApplicationActive = active;
    if (active)
        StartCountingWindow();
    UpdatePacing();
}

void TDXTimer::UpdatePacing()
{
    if (!Running()) {
        FPacer.stop();
        return;
    }
    if (FPacer.isActive())
        return;
    FNextDue = TSteady::now();
    FPacer.start(0);
}

// The next tick is due one period after the previous due time, so the 16.7 ms of 60 Hz
// come out as 17, 17, 16 ... rather than drifting to 59 frames; a frame that overran
// starts a fresh schedule instead of firing a burst to catch up.
void TDXTimer::ScheduleNext()
{
    if (!Running())
        return;
    const auto period =
        std::chrono::duration_cast<TSteady::duration>(std::chrono::duration<double, std::milli>(TickPeriod()));
    const auto now = TSteady::now();
    FNextDue += period;
    if (FNextDue < now)
        FNextDue = now + period;
    const auto wait = std::chrono::round<std::chrono::milliseconds>(FNextDue - now);
    FPacer.start(wait);
}

void TDXTimer::StartCountingWindow()
{
    FWindowStart = FClock();
    FLastTick = FWindowStart;
    FWindowTicks = 0;
}

// A tick that comes when the window is at least 1000 ms old closes it and is the first of
// the next window.
void TDXTimer::CountTick(std::int64_t now)
{
    const std::int64_t elapsed = now - FWindowStart;
    if (elapsed >= CountingWindowMs) {
        FFrameRate = RoundedRate(FWindowTicks, elapsed);
        FWindowStart = now;
        FWindowTicks = 0;
    }
    ++FWindowTicks;
}
