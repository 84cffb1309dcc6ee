#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>

/// Frame ticks for the drawing surface, paced to the display's refresh rate rather than
/// spinning, and a count of ticks per second.
class TDXTimer : public QObject
{
    Q_OBJECT

public:
    /// Milliseconds from a monotonic clock; replaceable so tests need no sleeps.
    using TClock = std::function<std::int64_t()>;

    explicit TDXTimer(QObject *parent = nullptr);

    /// Replaces the clock of the frame-rate count and starts a new counting window on it.
    void SetClock(TClock clock);

    bool Enabled() const;
    void SetEnabled(bool enabled);
    /// Minimum milliseconds between ticks; 0: as often as the display refreshes.
    int Interval() const;
    void SetInterval(int milliseconds);
    /// Tick only while this application is the active one.
    bool ActiveOnly() const;
    void SetActiveOnly(bool activeOnly);
    /// Enabled and, when ActiveOnly, the application is active: ticks are coming.
    bool Running() const;
    /// Milliseconds between two paced ticks: the display's refresh period (60 Hz when the
    /// screen does not say), or Interval when that is longer.
    double TickPeriod() const;

    /// Ticks per second over the last closed counting window of at least 1000 ms, rounded
    /// half to even; 0 until the first window closes.
    int FrameRate() const;

    /// One turn of the timer, as the pacing gives it: counts the tick and emits Timer
    /// (nothing while not Running, or while a tick is still running, as in a modal loop
    /// opened by a frame). Public so a test can drive frames one by one.
    void Tick();

public slots:
    /// Follows the application's activation; connected to QGuiApplication's signal.
    void ApplicationStateChanged(Qt::ApplicationState state);

signals:
    /// `lagCount`: milliseconds since the previous tick on the clock.
    void Timer(int lagCount);

private:
    void UpdatePacing();
    void ScheduleNext();
    void StartCountingWindow();
    void CountTick(std::int64_t now);

    using TSteady = std::chrono::steady_clock;

    TClock FClock;
    QTimer FPacer;
    TSteady::time_point FNextDue;
    bool FEnabled = true;
    int FInterval = 0;
    bool FActiveOnly = true;
    bool FApplicationActive = false;
    std::int64_t FWindowStart = 0;
    std::int64_t FWindowTicks = 0;
    std::int64_t FLastTick = 0;
    int FFrameRate = 0;
    bool FTicking = false;
};
